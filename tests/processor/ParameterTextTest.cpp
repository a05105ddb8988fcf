#include "ParameterText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}
} // namespace

// A text that holds a number gives exactly what JUCE's own reading gives, as it did before
// text without a number was refused; an infinity is a number here.
TEST (ParameterText, NumbersReadAsJuceReadsThem)
{
    for (const auto* text : { "12", "-6.00", " 21.6 dB", "60.0 %", "0.333333343", "+3", "0", "-0", ".5", "7.", "1e30",
                              "-1e30", "12abc", "0x10", "inf", "-inf", "1e999" })
    {
        SCOPED_TRACE (text);
        EXPECT_TRUE (sameBits (parameterValueFromText (text), juce::String (text).getFloatValue()));
    }
}

TEST (ParameterText, TextWithoutANumberGivesNoValue)
{
    for (const auto* text : { "nan", "-nan", "NaN", " nan", "+nan", "loud", "", " ", "-", ".", "e5", "dB 12" })
    {
        SCOPED_TRACE (text);
        EXPECT_TRUE (std::isnan (parameterValueFromText (text)));
    }
}
