/*
 * Runs a Settings snapshot through per-channel high-pass filtering, optional oversampling,
 * saturation, dry/wet mixing and output gain, for tests to compare against the processor. Call
 * prepare before process. Filter and oversampler state lives in the members, so successive process
 * calls continue one stream. Without oversampling, the filtered wet signal is mixed with the
 * unfiltered dry one. With oversampling, the mix happens at the high rate before downsampling, so
 * the dry part also passes through the down filter and the high-pass. A mix at or below 0.01 %
 * skips everything but the output gain.
 */
#pragma once

#include "ProcessorTestSupport.h"
#include "SaturationKernel.h"

#include <array>
#include <memory>

// The signal chain rebuilt step by step from JUCE's high-pass filter and oversampler and
// the saturation kernel, written out in the intended operation order, to hold the
// processor to it sample for sample. Members are open so a test can build variants.
struct ReferenceChain
{
    // The settings are copied, and oversampleMode takes effect only at the next prepare.
    explicit ReferenceChain (const Settings& s) : settings (s)
    {
    }

    void prepare (double sampleRate, int maximumBlockSize)
    {
        // One 20 Hz coefficient set is shared by both channel filters; each filter keeps its own
        // state.
        const auto coefficients = juce::dsp::IIR::Coefficients<float>::makeHighPass (sampleRate, 20.0f);
        filters[0].coefficients = coefficients;
        filters[1].coefficients = coefficients;

        if (settings.oversampleMode != 0)
        {
            // Two channels, factor exponent equal to the mode (1 gives 2x, 2 gives 4x), half-band
            // polyphase IIR, maximum quality, no integer-latency rounding.
            oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
                2, static_cast<size_t> (settings.oversampleMode),
                juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
            oversampler->reset();
            oversampler->initProcessing (static_cast<size_t> (maximumBlockSize));
        }
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::ScopedNoDenormals noDenormals;

        // At most two channels are processed; any further channels of the buffer are left
        // untouched.
        const auto n = juce::jmin (buffer.getNumChannels(), 2);
        const auto numSamples = buffer.getNumSamples();
        const auto gain = juce::Decibels::decibelsToGain (settings.output);
        // Mix is a percentage: 35 gives wet 0.35. Values outside 0 to 100 are clamped.
        const auto wet = juce::jlimit (0.0f, 1.0f, settings.mix / 100.0f);

        // Near-dry output bypasses saturation and filtering entirely, so the filters' state does
        // not advance on this path.
        if (wet <= 0.0001f)
        {
            for (int c = 0; c < n; ++c)
                for (int i = 0; i < numSamples; ++i)
                    buffer.setSample (c, i, buffer.getSample (c, i) * gain);
            return;
        }

        // At full wet the crossfade is skipped, so the output is exactly the filtered sample times
        // the gain, with no crossfade rounding.
        const auto fullyWet = wet >= 0.9999f;
        const auto driveGain = juce::Decibels::decibelsToGain (settings.drive);
        auto block = juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, static_cast<size_t> (n));

        if (oversampler == nullptr)
        {
            // The dry copy must be taken before processSaturation, which overwrites the buffer in
            // place.
            juce::AudioBuffer<float> dry;
            dry.makeCopyOf (buffer);
            processSaturation (block, driveGain, settings.morph, settings.leftType, settings.rightType);

            for (int c = 0; c < n; ++c)
                for (int i = 0; i < numSamples; ++i)
                {
                    const auto f = filters[static_cast<size_t> (c)].processSample (buffer.getSample (c, i));
                    const auto d = dry.getSample (c, i);
                    // Example: wet 0.35, filtered 0.5, dry 0.2 gives (0.3 * 0.35 + 0.2) = 0.305,
                    // then the output gain.
                    buffer.setSample (c, i, fullyWet ? f * gain : ((f - d) * wet + d) * gain);
                }
            return;
        }

        auto up = oversampler->processSamplesUp (block).getSubsetChannelBlock (0, static_cast<size_t> (n));
        // The dry copy is taken at the oversampled length, before saturation writes into up.
        juce::AudioBuffer<float> dry (n, static_cast<int> (up.getNumSamples()));
        for (int c = 0; c < n; ++c)
            for (int i = 0; i < dry.getNumSamples(); ++i)
                dry.setSample (c, i, up.getSample (c, i));

        processSaturation (up, driveGain, settings.morph, settings.leftType, settings.rightType);

        if (! fullyWet)
            for (int c = 0; c < n; ++c)
                for (int i = 0; i < dry.getNumSamples(); ++i)
                {
                    const auto d = dry.getSample (c, i);
                    up.setSample (c, i, (up.getSample (c, i) - d) * wet + d);
                }

        // Writes the downsampled result back into block, and so into buffer, which the high-pass
        // then reads at the base rate.
        oversampler->processSamplesDown (block);

        for (int c = 0; c < n; ++c)
            for (int i = 0; i < numSamples; ++i)
            {
                const auto f = filters[static_cast<size_t> (c)].processSample (buffer.getSample (c, i));
                buffer.setSample (c, i, f * gain);
            }
    }

    Settings settings;
    // One filter per processed channel, indexed by channel number.
    std::array<juce::dsp::IIR::Filter<float>, 2> filters;
    // Null when oversampleMode is 0, which is how process picks its path.
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
};
