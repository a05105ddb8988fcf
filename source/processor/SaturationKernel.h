#pragma once

#include <juce_dsp/juce_dsp.h>

// Shapes every sample of the block in place: drives it, runs it through the left and the
// right curve (SaturationCurve indexes; any other index means tanh), crossfades the two by
// morph and compensates the drive by 1 / sqrt(driveGain). Keeps nothing between calls.
void processSaturation (juce::dsp::AudioBlock<float>& block, float driveGain, float morph, int leftType, int rightType);
