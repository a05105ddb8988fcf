#pragma once

#include "ParameterIds.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

// The seven parameter values in their own units; the defaults are the plug-in's.
struct Settings
{
    float drive = 6.0f;
    float morph = 0.5f;
    float mix = 100.0f;
    int leftType = 0;
    int rightType = 6;
    float output = 0.0f;
    int oversampleMode = 0;
};

// Sets a parameter the way a host or the editor does.
inline void setParameter (QuorvaneAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.apvts.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

inline float rawValue (QuorvaneAudioProcessor& processor, const char* id)
{
    return processor.apvts.getRawParameterValue (id)->load();
}

// Sets all seven parameters and gives back the values the audio code will read: a float
// parameter snaps to its interval, so 0.35 may come back one ulp away.
inline Settings applySettings (QuorvaneAudioProcessor& processor, const Settings& settings)
{
    setParameter (processor, ParameterIds::drive, settings.drive);
    setParameter (processor, ParameterIds::morph, settings.morph);
    setParameter (processor, ParameterIds::mix, settings.mix);
    setParameter (processor, ParameterIds::leftType, static_cast<float> (settings.leftType));
    setParameter (processor, ParameterIds::rightType, static_cast<float> (settings.rightType));
    setParameter (processor, ParameterIds::output, settings.output);
    setParameter (processor, ParameterIds::oversampleMode, static_cast<float> (settings.oversampleMode));

    Settings applied;
    applied.drive = rawValue (processor, ParameterIds::drive);
    applied.morph = rawValue (processor, ParameterIds::morph);
    applied.mix = rawValue (processor, ParameterIds::mix);
    applied.leftType = static_cast<int> (rawValue (processor, ParameterIds::leftType));
    applied.rightType = static_cast<int> (rawValue (processor, ParameterIds::rightType));
    applied.output = rawValue (processor, ParameterIds::output);
    applied.oversampleMode = static_cast<int> (rawValue (processor, ParameterIds::oversampleMode));

    EXPECT_EQ (applied.leftType, settings.leftType);
    EXPECT_EQ (applied.rightType, settings.rightType);
    EXPECT_EQ (applied.oversampleMode, settings.oversampleMode);
    EXPECT_NEAR (applied.morph, settings.morph, 1e-6f);
    EXPECT_NEAR (applied.mix, settings.mix, 1e-4f);
    return applied;
}

// A raw value that no parameter would hold, written where the audio code reads it.
inline void writeRawValue (QuorvaneAudioProcessor& processor, const char* id, float value)
{
    processor.apvts.getRawParameterValue (id)->store (value);
}

// Sines with a DC offset and a little noise, loud enough to reach every curve's knee;
// starts at sampleOffset so consecutive blocks join up into one signal.
inline juce::AudioBuffer<float> makeSignal (int numChannels, int numSamples, int sampleOffset = 0)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    juce::Random random (0x51a7 + sampleOffset);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        const auto frequency = 0.013f * static_cast<float> (channel + 1);
        const auto dc = 0.2f - 0.15f * static_cast<float> (channel);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto t = static_cast<float> (sampleOffset + i);
            buffer.setSample (channel, i, 0.8f * std::sin (frequency * t) + dc + 0.05f * (random.nextFloat() - 0.5f));
        }
    }

    return buffer;
}

// Stops at the first differing sample, so one fault gives one message.
inline void expectSameSamples (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected)
{
    ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels());
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples());

    for (int channel = 0; channel < actual.getNumChannels(); ++channel)
        for (int i = 0; i < actual.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (channel, i), expected.getSample (channel, i))
                << "channel " << channel << " sample " << i;
}

// One processBlock call on a copy of the buffer; gives back what it made of it.
inline juce::AudioBuffer<float> process (QuorvaneAudioProcessor& processor, juce::AudioBuffer<float> buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    return buffer;
}

// Constructing the processor needs JUCE's message manager (the parameter tree runs a timer).
class ProcessorTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
};
