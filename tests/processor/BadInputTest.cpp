// What a broken host may send: samples that are not numbers or far beyond full scale, and
// normalised parameter values that are not numbers or outside [0, 1]. Whatever one block
// carries, the blocks after it must be finite and follow the input again.

#include "ProcessorTestSupport.h"

#include <limits>
#include <utility>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int badSampleIndex = 100;

struct Path
{
    const char* name;
    float mix;
    int oversampleMode;
    int curve;
};

// Atan and exponential turn a NaN into a NaN; cubic soft clip turns it into a constant,
// which hides a NaN held in the upsampler behind a finite output. The rational curve
// divides one infinity by another where a huge sample meets the drive.
const Path paths[] = {
    { "host rate, fully wet", 100.0f, 0, 3 },
    { "host rate, blend", 50.0f, 0, 3 },
    { "x2, blend", 50.0f, 1, 3 },
    { "x4, blend", 50.0f, 2, 3 },
    { "x4, fully wet, cubic soft clip", 100.0f, 2, 2 },
    { "host rate, blend, rational", 50.0f, 0, 4 },
    { "x2, blend, rational", 50.0f, 1, 4 },
    { "x4, blend, rational", 50.0f, 2, 4 },
};

// Away from every default, so that a parameter that falls back to its default shows.
Settings settingsFor (const Path& path)
{
    return { 20.0f, 0.25f, path.mix, path.curve, path.curve == 3 ? 5 : path.curve, -6.0f, path.oversampleMode };
}

// Finite, and moving with the input on every channel: a filter stuck on a NaN, or on the
// constant that a curve makes of it, gives a flat or decaying line instead.
::testing::AssertionResult finiteAndSounding (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto lowest = std::numeric_limits<float>::max();
        auto highest = std::numeric_limits<float>::lowest();

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto sample = buffer.getSample (channel, i);
            if (! std::isfinite (sample))
                return ::testing::AssertionFailure() << "channel " << channel << " sample " << i << " is " << sample;
            lowest = juce::jmin (lowest, sample);
            highest = juce::jmax (highest, sample);
        }

        if (highest - lowest < 0.05f)
            return ::testing::AssertionFailure()
                   << "channel " << channel << " barely moves: " << lowest << " to " << highest;
    }

    return ::testing::AssertionSuccess();
}

void setNormalised (QuorvaneAudioProcessor& processor, const char* id, float normalised)
{
    processor.apvts.getParameter (id)->setValueNotifyingHost (normalised);
}

const char* const allParameters[] = {
    ParameterIds::drive,          ParameterIds::morph,     ParameterIds::mix,
    ParameterIds::leftType,       ParameterIds::rightType, ParameterIds::output,
    ParameterIds::oversampleMode,
};
} // namespace

// One bad sample in the middle or at the end of a block, or a whole block of them.
TEST_F (ProcessorTest, BadSamplesSpoilAtMostTheirOwnBlock)
{
    constexpr auto infinity = std::numeric_limits<float>::infinity();
    const float badSamples[] = {
        std::numeric_limits<float>::quiet_NaN(), infinity, -infinity, 1.0e30f, -1.0e30f, 3.4e38f, -3.4e38f
    };

    for (const auto& path : paths)
        for (const auto bad : badSamples)
            for (const auto& [first, last] :
                 { std::pair { badSampleIndex, badSampleIndex }, std::pair { blockSize - 1, blockSize - 1 },
                   std::pair { 0, blockSize - 1 } })
            {
                SCOPED_TRACE (std::string (path.name) + ", " + std::to_string (bad) + " from sample "
                              + std::to_string (first) + " to " + std::to_string (last));
                QuorvaneAudioProcessor processor;
                applySettings (processor, settingsFor (path));
                processor.prepareToPlay (sampleRate, blockSize);

                process (processor, makeSignal (2, blockSize));

                auto spoilt = makeSignal (2, blockSize, blockSize);
                for (int i = first; i <= last; ++i)
                {
                    spoilt.setSample (0, i, bad);
                    spoilt.setSample (1, i, bad);
                }
                process (processor, spoilt);

                for (int b = 2; b < 5; ++b)
                    ASSERT_TRUE (finiteAndSounding (process (processor, makeSignal (2, blockSize, b * blockSize))))
                        << "block " << b;
            }
}

// Every pair of curves, with a huge or broken sample on the very last position of a block,
// where the oversamplers take it into their state and the block's own output barely shows
// it. The drive pushes what rings on into the next block past the largest float.
TEST_F (ProcessorTest, EveryCurvePairSoundsAgainAfterABadLastSample)
{
    const float badSamples[] = { std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(),
                                 3.4e38f, -1.0e38f };

    for (const auto oversampleMode : { 1, 2 })
        for (int left = 0; left < numSaturationCurves; ++left)
            for (int right = 0; right < numSaturationCurves; ++right)
                for (const auto bad : badSamples)
                {
                    SCOPED_TRACE ("mode " + std::to_string (oversampleMode) + ", curves " + std::to_string (left) + "/"
                                  + std::to_string (right) + ", " + std::to_string (bad));
                    QuorvaneAudioProcessor processor;
                    applySettings (processor, { 20.0f, 0.25f, 50.0f, left, right, -6.0f, oversampleMode });
                    processor.prepareToPlay (sampleRate, blockSize);

                    auto spoilt = makeSignal (2, blockSize);
                    spoilt.setSample (0, blockSize - 1, bad);
                    spoilt.setSample (1, blockSize - 1, bad);
                    process (processor, spoilt);

                    ASSERT_TRUE (finiteAndSounding (process (processor, makeSignal (2, blockSize, blockSize))));
                }
}

// A normalised value outside [0, 1] counts as the nearest end of the range. A NaN leaves a
// float parameter sounding as its default and a choice as its first entry; the host's own
// client drops it before it gets this far.
TEST_F (ProcessorTest, NormalisedValuesOutsideTheRangeSoundAsTheValueTheyStandFor)
{
    enum class Meaning
    {
        bottom,
        top,
        notANumber
    };

    struct Value
    {
        float normalised;
        Meaning meaning;
    };

    const Value values[] = {
        { std::numeric_limits<float>::quiet_NaN(), Meaning::notANumber },
        { -1.0f, Meaning::bottom },
        { 2.0f, Meaning::top },
        { 1.0e9f, Meaning::top },
    };

    // The in-range normalised value that the odd one must sound like.
    const auto standIn = [] (juce::RangedAudioParameter& parameter, Meaning meaning)
    {
        if (meaning == Meaning::top)
            return 1.0f;
        if (meaning == Meaning::bottom || dynamic_cast<juce::AudioParameterChoice*> (&parameter) != nullptr)
            return 0.0f;
        return parameter.getDefaultValue();
    };

    for (const auto& path : paths)
        for (const auto* id : allParameters)
            for (const auto& value : values)
            {
                SCOPED_TRACE (std::string (path.name) + ", " + id + " at " + std::to_string (value.normalised));
                QuorvaneAudioProcessor odd;
                QuorvaneAudioProcessor clean;
                applySettings (odd, settingsFor (path));
                applySettings (clean, settingsFor (path));
                setNormalised (odd, id, value.normalised);
                setNormalised (clean, id, standIn (*clean.apvts.getParameter (id), value.meaning));

                odd.prepareToPlay (sampleRate, blockSize);
                clean.prepareToPlay (sampleRate, blockSize);

                for (int b = 0; b < 2; ++b)
                {
                    const auto input = makeSignal (2, blockSize, b * blockSize);
                    const auto output = process (odd, input);
                    expectSameSamples (output, process (clean, input));
                    for (int channel = 0; channel < 2; ++channel)
                        for (int i = 0; i < blockSize; ++i)
                            ASSERT_TRUE (std::isfinite (output.getSample (channel, i)));
                }
            }
}
