#pragma once

#include <juce_core/juce_core.h>

// The value that a float parameter's text gives, in the parameter's own units, read as JUCE
// reads a number ("12 dB" gives 12). Text that holds no number, or holds NaN, answers NaN,
// which stands for no value: the knobs' text boxes and the host's text-to-value both refuse
// it. An infinity is a value, and counts as the nearest end of the range like any other value
// beyond it.
float parameterValueFromText (const juce::String& text);
