/*
 * Checks the processor's block path sample for sample against a ReferenceChain built from the same
 * settings, across mixes, oversampling modes, channel counts and with or without prepareToPlay.
 * Further tests cover mix-zero blocks, a second prepare, sample-rate changes, channels beyond two,
 * empty and oversized blocks, and raw parameter values outside their range. Each test gives a
 * fresh processor its settings before preparing it, then feeds consecutive makeSignal blocks,
 * passing each block's first sample index as the offset so that the blocks join into one signal.
 * Filter and oversampler state therefore runs from one block into the next.
 */
#include "ReferenceChain.h"

#include <limits>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int numBlocks = 4;

// Takes the buffer by value and processes that copy in place, so the caller's input stays
// untouched and the same input can also be fed to the processor.
juce::AudioBuffer<float> process (ReferenceChain& reference, juce::AudioBuffer<float> buffer)
{
    reference.process (buffer);
    return buffer;
}

// Runs the saturation kernel alone on a copy, with no oversampling, DC filter, blend or output
// gain. The drive is turned from decibels into gain first, so 9.5 dB becomes a gain of about
// 2.985.
juce::AudioBuffer<float> saturated (const juce::AudioBuffer<float>& input, const Settings& s)
{
    auto buffer = input;
    juce::dsp::AudioBlock<float> block (buffer);
    processSaturation (block, juce::Decibels::decibelsToGain (s.drive), s.morph, s.leftType, s.rightType);
    return buffer;
}

// One parameterised path case. When prepared is false, neither the processor nor the reference is
// prepared before its blocks are processed.
struct PathCase
{
    const char* name;
    Settings settings;
    int numChannels;
    bool prepared;
};

// Takes the settings by value and returns them with only the mix and the oversampling mode
// replaced.
Settings with (Settings s, float mix, int mode)
{
    s.mix = mix;
    s.oversampleMode = mode;
    return s;
}

const Settings defaults;
// The fields are, in order: drive in dB, morph, mix in percent, left curve, right curve, output in
// dB and oversampling mode. The curve indices follow curveIdentifiers, so 1 and 2 are hard clip
// and cubic soft clip.
const Settings hardClipAndCubic { 20.0f, 0.25f, 50.0f, 1, 2, 2.0f, 0 };
const Settings atanAndExponential { 12.0f, 0.8f, 100.0f, 3, 5, -6.0f, 0 };
const Settings rationalAndAsym { 9.5f, 0.35f, 50.0f, 4, 6, -3.5f, 0 };

// Lets gtest print a failing case by its name rather than as raw bytes.
std::ostream& operator<< (std::ostream& stream, const PathCase& c)
{
    return stream << c.name;
}
} // namespace

class ProcessBlockPaths : public ProcessorTest, public ::testing::WithParamInterface<PathCase>
{
};

// Four consecutive blocks, so filter and oversampler state must carry over exactly too.
TEST_P (ProcessBlockPaths, MatchesTheReferenceChainBitForBit)
{
    const auto& c = GetParam();
    QuorvaneAudioProcessor processor;
    // The reference is built from the settings that applySettings returns, so both chains run on
    // the same values.
    ReferenceChain reference (applySettings (processor, c.settings));

    if (c.prepared)
    {
        processor.prepareToPlay (sampleRate, blockSize);
        reference.prepare (sampleRate, blockSize);
    }

    // Each block starts at b * blockSize, so four blocks make one 1024-sample signal. A filter or
    // oversampler state that is dropped or reset between blocks shows up from block 1 on.
    for (int b = 0; b < numBlocks; ++b)
    {
        SCOPED_TRACE ("block " + std::to_string (b));
        const auto input = makeSignal (c.numChannels, blockSize, b * blockSize);
        expectSameSamples (process (processor, input), process (reference, input));
    }
}

// The two gain-only cases set mix to 0, so they exercise the path that applies only the output
// gain. The last two cases skip prepare. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P (
    Processor,
    ProcessBlockPaths,
    ::testing::Values (
        PathCase { "GainOnlyAtMinus24dB", with ({ 6.0f, 0.5f, 0.0f, 0, 6, -24.0f, 0 }, 0.0f, 0), 2, true },
        PathCase { "GainOnlyOversampledMono", with ({ 6.0f, 0.5f, 0.0f, 0, 6, 7.5f, 0 }, 0.0f, 2), 1, true },
        PathCase { "HostRateBlend", rationalAndAsym, 2, true },
        PathCase { "HostRateBlendHardClipCubic", hardClipAndCubic, 2, true },
        PathCase { "HostRateNearlyDry", with (defaults, 0.1f, 0), 2, true },
        PathCase { "HostRateNearlyWet", with (defaults, 99.9f, 0), 2, true },
        PathCase { "HostRateFullyWet", atanAndExponential, 2, true },
        PathCase { "HostRateBlendMono", rationalAndAsym, 1, true },
        PathCase { "TwiceOversampledBlend", with (rationalAndAsym, 50.0f, 1), 2, true },
        PathCase { "TwiceOversampledFullyWet", with (defaults, 100.0f, 1), 2, true },
        PathCase { "TwiceOversampledBlendMono", with (hardClipAndCubic, 50.0f, 1), 1, true },
        PathCase { "FourTimesOversampledBlend", with (hardClipAndCubic, 50.0f, 2), 2, true },
        PathCase { "FourTimesOversampledNearlyWet", with (rationalAndAsym, 99.9f, 2), 2, true },
        PathCase { "FourTimesOversampledFullyWet", with (atanAndExponential, 100.0f, 2), 2, true },
        PathCase { "FourTimesOversampledFullyWetMono", with (defaults, 100.0f, 2), 1, true },
        PathCase { "TwiceOversampledBeforePrepare", with (rationalAndAsym, 50.0f, 1), 2, false },
        PathCase { "FourTimesOversampledBeforePrepare", with (defaults, 100.0f, 2), 2, false }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Mode 1 is chosen on purpose, so that even with oversampling selected a mix of 0 must touch
// nothing but the gain.
TEST_F (ProcessorTest, MixZeroAppliesOnlyOutputGainKeepingDcAndFlushingSubnormals)
{
    QuorvaneAudioProcessor processor;
    applySettings (processor, with ({}, 0.0f, 1));
    processor.prepareToPlay (sampleRate, blockSize);

    // A thousand times the smallest subnormal, about 1.4e-42, is still below the smallest normal
    // float. The assert guards that premise.
    const auto subnormal = std::numeric_limits<float>::denorm_min() * 1000.0f;
    ASSERT_TRUE (std::fpclassify (subnormal) == FP_SUBNORMAL);

    juce::AudioBuffer<float> input (2, 4);
    const float samples[2][4] = { { 0.25f, 0.25f, subnormal, 0.25f }, { -0.5f, -subnormal, 0.125f, 1.5f } };
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 4; ++i)
            input.setSample (c, i, samples[c][i]);

    const auto unity = process (processor, input);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (unity.getSample (c, i), std::fpclassify (samples[c][i]) == FP_SUBNORMAL ? 0.0f : samples[c][i]);

    setParameter (processor, ParameterIds::output, -24.0f);
    const auto gain = juce::Decibels::decibelsToGain (-24.0f);
    // Pins the gain used below to about 0.0631, so the next comparison holds an exact product.
    EXPECT_NEAR (gain, 0.0630957, 1e-7);

    // Exact equality means the gain is a single float multiply per sample with no other rounding
    // step.
    const auto quiet = process (processor, input);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (quiet.getSample (c, i), unity.getSample (c, i) * gain);
}

// While the mix is 0 the filters and the oversampler stand still and resume afterwards.
TEST_F (ProcessorTest, MixZeroBlocksLeaveFilterAndOversamplerStateAlone)
{
    for (const auto mode : { 0, 1, 2 })
    {
        SCOPED_TRACE ("mode " + std::to_string (mode));
        QuorvaneAudioProcessor processor;
        const auto settings = applySettings (processor, with (rationalAndAsym, 50.0f, mode));
        processor.prepareToPlay (sampleRate, blockSize);
        ReferenceChain reference (settings);
        reference.prepare (sampleRate, blockSize);

        for (int b = 0; b < numBlocks; ++b)
        {
            const auto input = makeSignal (2, blockSize, b * blockSize);
            expectSameSamples (process (processor, input), process (reference, input));

            // A mix-0 block with an unrelated stretch of signal, offset 99 blocks in, goes between
            // the compared blocks. The reference never sees it, so the next block only matches if
            // that block left filter and oversampler state as it was.
            setParameter (processor, ParameterIds::mix, 0.0f);
            process (processor, makeSignal (2, blockSize, 99 * blockSize));
            setParameter (processor, ParameterIds::mix, settings.mix);
        }
    }
}

// Without prepareToPlay there is no oversampler to use and the DC filters still pass
// everything through, so the chain reduces to the kernel, the blend and the gain.
TEST_F (ProcessorTest, OversamplingChosenBeforePrepareRunsAtHostRateWithoutDcFilter)
{
    // The processor is never prepared here, yet modes 1 and 2 are selected.
    for (const auto mode : { 1, 2 })
        for (const auto mix : { 50.0f, 100.0f })
        {
            SCOPED_TRACE ("mode " + std::to_string (mode) + " mix " + std::to_string (mix));
            QuorvaneAudioProcessor processor;
            const auto settings = applySettings (processor, with (rationalAndAsym, mix, mode));

            const auto input = makeSignal (2, blockSize);
            const auto wet = saturated (input, settings);
            const auto gain = juce::Decibels::decibelsToGain (settings.output);
            const auto share = settings.mix / 100.0f;
            // Shares of 0.9999 and above take the fully wet formula without the dry term. For
            // example, at mix 50 with wet 0.8 and dry 0.4 the result is ((0.8 - 0.4) * 0.5 + 0.4)
            // * gain = 0.6 * gain.
            const auto fullyWet = share >= 0.9999f;

            auto expected = input;
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                {
                    const auto f = wet.getSample (c, i);
                    const auto d = input.getSample (c, i);
                    expected.setSample (c, i, fullyWet ? f * gain : ((f - d) * share + d) * gain);
                }

            expectSameSamples (process (processor, input), expected);
        }
}

// Three references run in step: one prepared exactly like the processor, one whose filters are
// cleared at the second prepare, and one that is never re-prepared and only gets the new filter
// coefficients, keeping its oversampler state.
TEST_F (ProcessorTest, SecondPrepareKeepsDcFilterStateAndRestartsOversamplers)
{
    QuorvaneAudioProcessor processor;
    const auto settings = applySettings (processor, with (rationalAndAsym, 50.0f, 1));
    processor.prepareToPlay (sampleRate, blockSize);

    ReferenceChain reference (settings);
    reference.prepare (sampleRate, blockSize);
    ReferenceChain filtersCleared (settings);
    filtersCleared.prepare (sampleRate, blockSize);
    ReferenceChain oversamplerKept (settings);
    oversamplerKept.prepare (sampleRate, blockSize);

    for (int b = 0; b < 2; ++b)
    {
        const auto input = makeSignal (2, blockSize, b * blockSize);
        const auto expected = process (reference, input);
        expectSameSamples (process (processor, input), expected);
        process (filtersCleared, input);
        process (oversamplerKept, input);
    }

    // The second prepare changes both the rate and the block size. The two alternatives below are
    // set up to differ from the reference only in which state survives it.
    processor.prepareToPlay (44100.0, 128);
    reference.prepare (44100.0, 128);
    filtersCleared.prepare (44100.0, 128);
    filtersCleared.filters[0].reset();
    filtersCleared.filters[1].reset();
    const auto newCoefficients = juce::dsp::IIR::Coefficients<float>::makeHighPass (44100.0, 20.0f);
    oversamplerKept.filters[0].coefficients = newCoefficients;
    oversamplerKept.filters[1].coefficients = newCoefficients;

    // Continues the signal where the two earlier 256-sample blocks ended.
    const auto input = makeSignal (2, 128, 2 * blockSize);
    const auto actual = process (processor, input);
    expectSameSamples (actual, process (reference, input));

    // Both alternatives must be told apart, or the comparison above would prove nothing.
    EXPECT_NE (actual.getSample (0, 127), process (filtersCleared, input).getSample (0, 127));
    EXPECT_NE (actual.getSample (0, 127), process (oversamplerKept, input).getSample (0, 127));

    // Later blocks at the new size must go on matching, so nothing about the second prepare is
    // left half applied.
    for (int b = 3; b < 6; ++b)
    {
        const auto next = makeSignal (2, 128, b * 128);
        expectSameSamples (process (processor, next), process (reference, next));
    }
}

// Above 192 kHz the DC filter runs in double precision. A rate change across that line
// hands the block to the other filters, which start from silence rather than from whatever
// they held when they last ran; within one precision the state carries over (above).
TEST_F (ProcessorTest, RateChangeAcrossThePrecisionLineStartsTheOtherFiltersFromSilence)
{
    // The travelled processor runs at 48 kHz, then at 384 kHz, which is past the precision line,
    // then returns to 48 kHz. The fresh processor is only ever prepared at 48 kHz.
    QuorvaneAudioProcessor travelled;
    QuorvaneAudioProcessor fresh;
    const auto settings = with (rationalAndAsym, 50.0f, 0);
    applySettings (travelled, settings);
    applySettings (fresh, settings);

    travelled.prepareToPlay (sampleRate, blockSize);
    process (travelled, makeSignal (2, blockSize));
    travelled.prepareToPlay (384000.0, blockSize);
    process (travelled, makeSignal (2, blockSize, blockSize));
    travelled.prepareToPlay (sampleRate, blockSize);
    fresh.prepareToPlay (sampleRate, blockSize);

    for (int b = 2; b < 4; ++b)
    {
        const auto input = makeSignal (2, blockSize, b * blockSize);
        // Matching the fresh processor shows that the single-precision filters came back silent
        // instead of resuming from what they held after block 0.
        expectSameSamples (process (travelled, input), process (fresh, input));
    }
}

TEST_F (ProcessorTest, ChannelsFromTheThirdOnPassUntouched)
{
    // The four cases cover a mix of 0, a host-rate blend, a twice-oversampled blend and a
    // four-times oversampled fully wet path.
    const Settings cases[] = {
        with ({ 6.0f, 0.5f, 0.0f, 0, 6, -24.0f, 0 }, 0.0f, 0),
        with ({ 6.0f, 0.5f, 0.0f, 0, 6, -24.0f, 0 }, 50.0f, 0),
        with ({ 6.0f, 0.5f, 0.0f, 0, 6, -24.0f, 0 }, 50.0f, 1),
        with ({ 6.0f, 0.5f, 0.0f, 0, 6, -24.0f, 0 }, 100.0f, 2),
    };

    for (const auto& requested : cases)
        for (const auto numChannels : { 3, 4 })
        {
            SCOPED_TRACE ("mix " + std::to_string (requested.mix) + " mode " + std::to_string (requested.oversampleMode)
                          + " channels " + std::to_string (numChannels));
            QuorvaneAudioProcessor processor;
            const auto settings = applySettings (processor, requested);
            processor.prepareToPlay (sampleRate, blockSize);
            ReferenceChain reference (settings);
            reference.prepare (sampleRate, blockSize);

            const auto input = makeSignal (numChannels, blockSize);
            const auto actual = process (processor, input);
            // The reference leaves channels past 2 alone as well.
            expectSameSamples (actual, process (reference, input));

            // Beyond matching the reference, each extra channel must equal its input exactly, with
            // not even the output gain applied.
            for (int c = 2; c < numChannels; ++c)
                for (int i = 0; i < blockSize; ++i)
                    ASSERT_EQ (actual.getSample (c, i), input.getSample (c, i)) << "channel " << c;
        }
}

// An empty block, of samples or of channels, changes nothing: the next block comes out
// as if it had never been there.
TEST_F (ProcessorTest, EmptyBlocksChangeNothing)
{
    const Settings cases[] = {
        with (rationalAndAsym, 0.0f, 0),  with (rationalAndAsym, 50.0f, 0),  with (rationalAndAsym, 100.0f, 0),
        with (rationalAndAsym, 50.0f, 1), with (rationalAndAsym, 100.0f, 2),
    };

    for (const auto& requested : cases)
    {
        SCOPED_TRACE ("mix " + std::to_string (requested.mix) + " mode " + std::to_string (requested.oversampleMode));
        QuorvaneAudioProcessor processor;
        const auto settings = applySettings (processor, requested);
        processor.prepareToPlay (sampleRate, blockSize);
        ReferenceChain reference (settings);
        reference.prepare (sampleRate, blockSize);

        const auto first = makeSignal (2, blockSize);
        expectSameSamples (process (processor, first), process (reference, first));

        // Tries zero samples on two channels, zero channels with samples, and a
        // default-constructed buffer. Each must come back with the same empty shape.
        EXPECT_EQ (process (processor, juce::AudioBuffer<float> (2, 0)).getNumSamples(), 0);
        EXPECT_EQ (process (processor, juce::AudioBuffer<float> (0, blockSize)).getNumChannels(), 0);
        EXPECT_EQ (process (processor, juce::AudioBuffer<float>()).getNumChannels(), 0);

        const auto second = makeSignal (2, blockSize, blockSize);
        // The reference never saw the empty blocks, so this block only matches if they left all
        // state alone.
        expectSameSamples (process (processor, second), process (reference, second));
    }
}

// The oversamplers hold only the prepared block size, so a longer block is worked
// through in prepared-size pieces; the result is the same as getting the pieces one by one.
TEST_F (ProcessorTest, BlockLongerThanPreparedMatchesProcessingItInPieces)
{
    constexpr int preparedSize = 128;
    // The pieces add up to the 300-sample block below: two full prepared-size pieces and a
    // remainder of 44.
    const int pieces[] = { 128, 128, 44 };

    const Settings cases[] = {
        with (rationalAndAsym, 50.0f, 1),
        with (rationalAndAsym, 50.0f, 2),
        with (defaults, 100.0f, 2),
    };

    for (const auto& settings : cases)
    {
        SCOPED_TRACE ("mix " + std::to_string (settings.mix) + " mode " + std::to_string (settings.oversampleMode));
        QuorvaneAudioProcessor whole;
        QuorvaneAudioProcessor inPieces;
        applySettings (whole, settings);
        applySettings (inPieces, settings);
        whole.prepareToPlay (sampleRate, preparedSize);
        inPieces.prepareToPlay (sampleRate, preparedSize);

        const auto input = makeSignal (2, 300);
        const auto actual = process (whole, input);

        auto expected = input;
        int start = 0;
        for (const auto length : pieces)
        {
            juce::AudioBuffer<float> piece (2, length);
            for (int c = 0; c < 2; ++c)
                piece.copyFrom (c, 0, input, c, start, length);

            // One processor gets the pieces as separate blocks, and their outputs are stitched
            // back into one buffer at the same positions.
            const auto out = process (inPieces, piece);
            for (int c = 0; c < 2; ++c)
                expected.copyFrom (c, start, out, c, 0, length);
            start += length;
        }

        expectSameSamples (actual, expected);
    }
}

// Choice values are truncated toward zero and clamped (a NaN choice counts as 0), float
// values clamped to their range; each odd raw value must sound exactly like the value it
// stands for.
TEST_F (ProcessorTest, OutOfRangeAndFractionalRawValuesAreTruncatedAndClamped)
{
    // Holds a raw value written straight into the parameter and the in-range value it must sound
    // like.
    struct Case
    {
        const char* id;
        float raw;
        float meaning;
    };

    // For example, a left type of 6.9 truncates to 6, and 7.0 clamps to 6, the last curve index. A
    // value of -0.5 truncates toward zero to 0, and an oversampling mode of 2.5 becomes 2.
    const Case cases[] = {
        { ParameterIds::leftType, 6.9f, 6.0f },
        { ParameterIds::leftType, 7.0f, 6.0f },
        { ParameterIds::leftType, 2.7f, 2.0f },
        { ParameterIds::leftType, -0.5f, 0.0f },
        { ParameterIds::leftType, -3.0f, 0.0f },
        { ParameterIds::rightType, 6.9f, 6.0f },
        { ParameterIds::rightType, 100.0f, 6.0f },
        { ParameterIds::rightType, 4.99f, 4.0f },
        { ParameterIds::rightType, -0.5f, 0.0f },
        { ParameterIds::rightType, -7.0f, 0.0f },
        { ParameterIds::oversampleMode, 2.5f, 2.0f },
        { ParameterIds::oversampleMode, 1.9f, 1.0f },
        { ParameterIds::oversampleMode, 0.9f, 0.0f },
        { ParameterIds::oversampleMode, 3.0f, 2.0f },
        { ParameterIds::oversampleMode, -1.0f, 0.0f },
        { ParameterIds::morph, 1.5f, 1.0f },
        { ParameterIds::morph, -0.5f, 0.0f },
        { ParameterIds::mix, 250.0f, 100.0f },
        { ParameterIds::mix, -10.0f, 0.0f },
        { ParameterIds::leftType, std::numeric_limits<float>::quiet_NaN(), 0.0f },
        { ParameterIds::rightType, 1.0e30f, 6.0f },
        { ParameterIds::rightType, -1.0e30f, 0.0f },
        { ParameterIds::oversampleMode, std::numeric_limits<float>::infinity(), 2.0f },
        { ParameterIds::oversampleMode, std::numeric_limits<float>::quiet_NaN(), 0.0f },
    };

    // A host-rate blend of hard clip and cubic, so a change of either curve or of the mix is heard
    // in the output.
    const auto settings = with (hardClipAndCubic, 50.0f, 0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.id) + " raw " + std::to_string (c.raw));
        QuorvaneAudioProcessor odd;
        QuorvaneAudioProcessor clean;
        applySettings (odd, settings);
        applySettings (clean, settings);
        // The odd processor gets the raw value written directly, and the clean one gets the value
        // it stands for through the normal parameter setter.
        writeRawValue (odd, c.id, c.raw);
        setParameter (clean, c.id, c.meaning);
        odd.prepareToPlay (sampleRate, blockSize);
        clean.prepareToPlay (sampleRate, blockSize);

        for (int b = 0; b < 2; ++b)
        {
            const auto input = makeSignal (2, blockSize, b * blockSize);
            expectSameSamples (process (odd, input), process (clean, input));
        }
    }
}
