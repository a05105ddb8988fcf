// What a broken host may send: samples that are not numbers or far beyond full scale, and
// normalised parameter values that are not numbers or outside [0, 1]. Whatever one block
// carries, the blocks after it must be finite and follow the input again.

#include "ProcessorTestSupport.h"

#include <limits>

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
};

const Path paths[] = {
    { "host rate, fully wet", 100.0f, 0 },
    { "host rate, blend", 50.0f, 0 },
    { "x2, blend", 50.0f, 1 },
    { "x4, blend", 50.0f, 2 },
};

// Away from every default, so that a parameter that falls back to its default shows.
Settings settingsFor (const Path& path)
{
    return { 20.0f, 0.25f, path.mix, 3, 5, -6.0f, path.oversampleMode };
}

juce::AudioBuffer<float> process (QuorvaneAudioProcessor& processor, juce::AudioBuffer<float> buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    return buffer;
}

::testing::AssertionResult finiteAndSounding (const juce::AudioBuffer<float>& buffer)
{
    auto peak = 0.0f;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto sample = buffer.getSample (channel, i);
            if (! std::isfinite (sample))
                return ::testing::AssertionFailure() << "channel " << channel << " sample " << i << " is " << sample;
            peak = juce::jmax (peak, std::abs (sample));
        }

    if (peak < 0.01f)
        return ::testing::AssertionFailure() << "silent, peak " << peak;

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

TEST_F (ProcessorTest, OneBadSampleSpoilsAtMostItsOwnBlock)
{
    constexpr auto infinity = std::numeric_limits<float>::infinity();
    const float badSamples[] = {
        std::numeric_limits<float>::quiet_NaN(), infinity, -infinity, 1.0e30f, -1.0e30f, 3.4e38f, -3.4e38f
    };

    for (const auto& path : paths)
        for (const auto bad : badSamples)
            for (const auto position : { badSampleIndex, blockSize - 1 })
            {
                SCOPED_TRACE (std::string (path.name) + ", sample " + std::to_string (bad) + " at "
                              + std::to_string (position));
                QuorvaneAudioProcessor processor;
                applySettings (processor, settingsFor (path));
                processor.prepareToPlay (sampleRate, blockSize);

                process (processor, makeSignal (2, blockSize));

                auto spoilt = makeSignal (2, blockSize, blockSize);
                spoilt.setSample (0, position, bad);
                spoilt.setSample (1, position, bad);
                process (processor, spoilt);

                for (int b = 2; b < 5; ++b)
                    ASSERT_TRUE (finiteAndSounding (process (processor, makeSignal (2, blockSize, b * blockSize))))
                        << "block " << b;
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
