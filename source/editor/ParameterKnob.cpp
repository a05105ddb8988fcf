/*
 * Keeps the knob's current value when the base parser returns NaN for typed text.
 */
#include "ParameterKnob.h"

#include <cmath>

double ParameterKnob::getValueFromText (const juce::String& text)
{
    const auto value = juce::Slider::getValueFromText (text);
    return std::isnan (value) ? getValue() : value;
}
