#pragma once

#include <juce_dsp/juce_dsp.h>

// The saturation kernel in its plainest form, one sample at a time on the platform's
// tanhf, atanf and expf, with the curve chosen and the bias evaluated anew for every
// sample. The fast kernel is measured against it; it is not part of the plug-in.
void referenceSaturation (
    juce::dsp::AudioBlock<float>& block, float driveGain, float morph, int leftType, int rightType);
