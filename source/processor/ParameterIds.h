#pragma once

#include "saturation/CurveList.h"

#include <juce_core/juce_core.h>

// The parameter IDs are the contract between the processor, the editor, the saved
// state and the host (which derives its parameter numbers from them): never rename one.
namespace ParameterIds
{
inline constexpr const char* drive = "drive";
inline constexpr const char* morph = "morph";
inline constexpr const char* mix = "mix";
inline constexpr const char* leftType = "leftType";
inline constexpr const char* rightType = "rightType";
inline constexpr const char* output = "output";
inline constexpr const char* oversampleMode = "oversampleMode";
} // namespace ParameterIds

// The defaults of the float parameters, in their own units.
namespace ParameterDefaults
{
inline constexpr float drive = 6.0f;
inline constexpr float morph = 0.5f;
inline constexpr float mix = 100.0f;
inline constexpr float output = 0.0f;
} // namespace ParameterDefaults

// Choice index order of the oversampling parameter.
enum class OversamplingMode
{
    off,
    x2,
    x4
};

inline constexpr int numOversamplingModes = 3;

// The curve texts, in SaturationCurve order.
inline juce::StringArray saturationCurveNames()
{
    return { "tanh", "hard clip", "cubic soft clip", "atan", "rational", "exponential", "asym tanh" };
}

inline juce::StringArray oversamplingModeNames()
{
    return { "Off", "x2", "x4" };
}
