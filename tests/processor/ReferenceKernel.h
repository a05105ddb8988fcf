#pragma once

#include <juce_dsp/juce_dsp.h>

// The saturation kernel in its plainest form, one sample at a time, with the curve chosen
// and the bias evaluated anew for every sample. Neither is part of the plug-in.

// On the C library's tanhf, atanf and expf: what a plain loop costs, for the benchmark.
void referenceSaturation (
    juce::dsp::AudioBlock<float>& block, float driveGain, float morph, int leftType, int rightType);

// With tanh, atan and exp evaluated in double precision and each curve rounded once: the
// fast kernel is measured against it. Unlike the float functions, whose last bit differs
// from one C library version to the next, it gives the same single-precision curves
// wherever it runs.
void referenceSaturationInDouble (
    juce::dsp::AudioBlock<float>& block, float driveGain, float morph, int leftType, int rightType);
