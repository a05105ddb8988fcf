#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <benchmark/benchmark.h>

// A block of white noise between -1 and 1, the same on every run.
inline juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> noise (numChannels, numSamples);
    juce::Random random (0x5eed);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            noise.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

    return noise;
}

// Times process on a block of noise. Everything measured works in place, so every pass
// starts again from a fresh copy of the same input, and the cost never drifts with the
// signal; the copy is part of every pass, the yardsticks' included.
template <typename Process>
void timeOnNoise (benchmark::State& state, int numChannels, int numSamples, Process&& process)
{
    const auto input = makeNoise (numChannels, numSamples);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        process (buffer);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }
}
