#include "ParameterText.h"

#include <cmath>
#include <limits>

float parameterValueFromText (const juce::String& text)
{
    const auto numberStart = text.getCharPointer().findEndOfWhitespace();
    auto numberEnd = numberStart;
    const auto value = juce::CharacterFunctions::readDoubleValue (numberEnd);

    // JUCE's reader answers 0 for text without a number and moves past none of it.
    if (numberEnd == numberStart || std::isnan (value))
        return std::numeric_limits<float>::quiet_NaN();

    return static_cast<float> (value);
}
