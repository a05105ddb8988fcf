#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A knob bound to a float parameter. Text typed into its box that gives the parameter no value
// (the parameter answers NaN for it) leaves the knob where it is: no edit reaches the host, and
// the box shows the knob's value again.
class ParameterKnob final : public juce::Slider
{
public:
    double getValueFromText (const juce::String& text) override;
};
