// The processing set-up a host chooses: every sample rate an audio interface offers must
// sound right, DC filter included, and a rate or a maximum block size that the plug-in cannot
// run must be refused with the set-up before it kept, or run soundly, never crash the host.

#include "support/ModuleTest.h"
#include "support/ParameterNumbers.h"
#include "support/SameSamples.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Steinberg;
using vst3host::ChannelData;
using vst3host::ParameterPoint;
using vst3host::parameterNumber;
using vst3host::sameSamples;

namespace
{
constexpr double twoPi = 6.283185307179586;

// `seconds` of a sine of `amplitude` at `frequency` over `offset`, on both channels.
ChannelData makeTone (double sampleRate, double seconds, double frequency, double amplitude, double offset)
{
    const auto numSamples = static_cast<size_t> (sampleRate * seconds);
    std::vector<float> samples (numSamples);

    for (size_t i = 0; i < numSamples; ++i)
        samples[i] = static_cast<float> (offset + amplitude * std::sin (twoPi * frequency * double (i) / sampleRate));

    return { samples, samples };
}

// The whole signal through the instance in blocks of `blockSize`, as a host plays it.
ChannelData play (vst3host::PluginInstance& instance,
                  const ChannelData& input,
                  size_t blockSize,
                  const std::vector<ParameterPoint>& points = {})
{
    ChannelData output (input.size());

    for (size_t start = 0; start < input.front().size(); start += blockSize)
    {
        const auto end = std::min (start + blockSize, input.front().size());
        ChannelData block;
        for (const auto& channel : input)
            block.emplace_back (channel.begin() + static_cast<std::ptrdiff_t> (start),
                                channel.begin() + static_cast<std::ptrdiff_t> (end));

        const auto processed = instance.process (block, start == 0 ? points : std::vector<ParameterPoint> {});
        if (processed.empty())
            return {};

        for (size_t channel = 0; channel < output.size(); ++channel)
            output[channel].insert (output[channel].end(), processed[channel].begin(), processed[channel].end());
    }

    return output;
}

// Finite, and peaking below 4: a filter that holds gives no more than the curves do.
::testing::AssertionResult finiteAndBounded (const ChannelData& output)
{
    if (output.empty())
        return ::testing::AssertionFailure() << "the process call failed";

    for (const auto& channel : output)
        for (const auto sample : channel)
            if (! std::isfinite (sample) || std::abs (sample) >= 4.0f)
                return ::testing::AssertionFailure() << "a sample is " << sample;

    return ::testing::AssertionSuccess();
}

// Mean and root mean square of the last half of a channel, where the filter has settled.
double meanOfLastHalf (const std::vector<float>& channel)
{
    double sum = 0.0;
    for (auto i = channel.size() / 2; i < channel.size(); ++i)
        sum += channel[i];
    return sum / double (channel.size() - channel.size() / 2);
}

double rmsOfLastHalf (const std::vector<float>& channel)
{
    double sum = 0.0;
    for (auto i = channel.size() / 2; i < channel.size(); ++i)
        sum += double (channel[i]) * channel[i];
    return std::sqrt (sum / double (channel.size() - channel.size() / 2));
}

size_t residentBytes()
{
    std::ifstream statm ("/proc/self/statm");
    size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<size_t> (sysconf (_SC_PAGESIZE));
}
} // namespace

using Vst3ProcessingSetup = vst3host::ModuleTest;

// From the lowest rate taken to the highest, the common interface rates among them: a sine
// over a DC offset comes out finite with the DC gone, with and without oversampling, and a
// quiet 20 Hz tone comes out 3 dB below a 1 kHz one, where a 20 Hz Butterworth high-pass puts it.
TEST_F (Vst3ProcessingSetup, DcFilterHoldsAtEveryRate)
{
    for (const auto rate :
         { 8000.0, 44100.0, 48000.0, 96000.0, 192000.0, 352800.0, 384000.0, 705600.0, 768000.0, 1536000.0 })
    {
        SCOPED_TRACE (std::to_string (rate) + " Hz");

        for (const auto oversampling : { 0.0, 1.0 })
        {
            SCOPED_TRACE ("oversampling " + std::to_string (oversampling));
            vst3host::PluginInstance instance (factory());
            ASSERT_TRUE (instance.startProcessing (rate, 4096));

            const auto output = play (instance, makeTone (rate, 1.0, 997.0, 0.3, 0.1), 4096,
                                      { { parameterNumber ("oversampleMode"), 0, oversampling } });
            ASSERT_TRUE (finiteAndBounded (output));
            for (const auto& channel : output)
                EXPECT_NEAR (meanOfLastHalf (channel), 0.0, 0.01);
        }

        vst3host::PluginInstance instance (factory());
        ASSERT_TRUE (instance.startProcessing (rate, 4096));
        const auto atCutoff = play (instance, makeTone (rate, 1.0, 20.0, 0.01, 0.0), 4096);
        const auto inPassband = play (instance, makeTone (rate, 1.0, 1000.0, 0.01, 0.0), 4096);
        ASSERT_TRUE (finiteAndBounded (atCutoff));
        ASSERT_TRUE (finiteAndBounded (inPassband));
        const auto decibels = 20.0 * std::log10 (rmsOfLastHalf (atCutoff[0]) / rmsOfLastHalf (inPassband[0]));
        EXPECT_NEAR (decibels, -3.01, 0.25);
    }
}

// Each row on a fresh instance that was playing at 48 kHz with blocks of up to 512 samples.
// A refused set-up keeps that one: blocks sound exactly as an instance's that never saw the
// row. One that is taken plays finite blocks of 64 and 4096 samples. Either way the memory the
// instance prepares stays bounded, however large a maximum the host announces.
TEST_F (Vst3ProcessingSetup, TakesOnlySetupsItCanRun)
{
    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<double>::infinity();

    struct Row
    {
        double sampleRate;
        int32 maxBlockSize;
        bool taken;
    };

    const Row rows[] {
        { 0.0, 512, false },
        { -48000.0, 512, false },
        { nan, 512, false },
        { infinity, 512, false },
        { -infinity, 512, false },
        { 1.0, 512, false },
        { 30.0, 512, false },
        { 100.0, 512, false },
        { 7999.0, 512, false },
        { 8000.0, 512, true },
        { 1536000.0, 512, true },
        { 1536001.0, 512, false },
        { 1.0e300, 512, false },
        { 48000.0, 1 << 20, true },
        { 48000.0, 1 << 24, true },
        { 48000.0, 1 << 26, true },
        { 48000.0, std::numeric_limits<int32>::max(), true },
    };

    const auto input = makeTone (48000.0, 0.1, 997.0, 0.3, 0.1);
    const std::vector<ParameterPoint> points { { parameterNumber ("mix"), 0, 0.5 },
                                               { parameterNumber ("oversampleMode"), 0, 1.0 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (::testing::PrintToString (row.sampleRate) + " Hz, at most " + std::to_string (row.maxBlockSize)
                      + " samples");
        vst3host::PluginInstance instance (factory());
        ASSERT_TRUE (instance.startProcessing (48000.0, 512));
        instance.stopProcessing();

        const auto before = residentBytes();
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, row.maxBlockSize, row.sampleRate };
        const auto answer = instance.processor()->setupProcessing (setup);
        EXPECT_EQ (answer == kResultTrue, row.taken) << "answered " << answer;
        ASSERT_EQ (instance.component()->setActive (true), kResultOk);
        instance.processor()->setProcessing (true);
        const auto after = residentBytes();
        EXPECT_LT (after - std::min (before, after), size_t { 256 } << 20);

        vst3host::PluginInstance untouched (factory());
        ASSERT_TRUE (untouched.startProcessing (48000.0, 512));

        for (const auto blockSize : { size_t { 64 }, size_t { 4096 } })
        {
            const auto output = play (instance, input, blockSize, points);
            ASSERT_TRUE (finiteAndBounded (output));
            const auto expected = play (untouched, input, blockSize, points);
            if (! row.taken)
            {
                EXPECT_TRUE (sameSamples (output, expected));
            }
        }

        instance.processor()->setProcessing (false);
        instance.component()->setActive (false);
    }
}
