#pragma once

// Choice index order of the two curve parameters. This header includes nothing, so that the
// shaping code built for wider instruction sets can use it without JUCE, whose headers add
// code that runs when the plug-in is loaded.
enum class SaturationCurve
{
    tanh,
    hardClip,
    cubicSoftClip,
    atan,
    rational,
    exponential,
    asymTanh
};

inline constexpr int numSaturationCurves = 7;
