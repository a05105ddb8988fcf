#pragma once

#include "PluginInstance.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vst3host
{
// Bit for bit: the module and the in-process render run the same code on the same input.
inline bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

// Same channel count, same lengths, same bits; otherwise names the first difference.
inline ::testing::AssertionResult sameSamples (const ChannelData& actual, const ChannelData& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " channels, expected " << expected.size();

    for (size_t channel = 0; channel < expected.size(); ++channel)
    {
        if (actual[channel].size() != expected[channel].size())
            return ::testing::AssertionFailure()
                   << "channel " << channel << " has " << actual[channel].size() << " samples";

        for (size_t i = 0; i < expected[channel].size(); ++i)
            if (! sameBits (actual[channel][i], expected[channel][i]))
                return ::testing::AssertionFailure() << "channel " << channel << " sample " << i << ": "
                                                     << actual[channel][i] << ", expected " << expected[channel][i];
    }

    return ::testing::AssertionSuccess();
}
} // namespace vst3host
