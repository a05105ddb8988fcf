#include "PluginProcessor.h"

#include "ChoiceIndex.h"
#include "DcFilters.h"
#include "ParameterIds.h"
#include "ParameterLayout.h"
#include "PluginEditor.h"
#include "SaturationKernel.h"
#include "StateRestore.h"

namespace
{
constexpr float percentDivisor = 100.0f;
constexpr float dryThreshold = 0.0001f;
constexpr float fullyWetThreshold = 0.9999f;
constexpr int channelLimit = 2;
constexpr int maxOversamplingFactor = 4;

// What the saturation stage of one block needs, read from the parameters at its start.
struct WetSettings
{
    float driveGain;
    float morph;
    int leftType;
    int rightType;
    float wetShare;
    bool fullyWet;
};

// A float parameter's raw value is non-finite only when a host has sent a broken value;
// it then counts as the parameter's default, so that it never reaches the audio.
float finiteOr (const std::atomic<float>& raw, float fallback)
{
    const auto value = raw.load();
    return std::isfinite (value) ? value : fallback;
}

std::unique_ptr<juce::dsp::Oversampling<float>> makeOversampler (size_t numStages, int maximumBlockSize)
{
    auto oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
        channelLimit, numStages, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    oversampler->reset();
    oversampler->initProcessing (static_cast<size_t> (maximumBlockSize));
    return oversampler;
}

// Whether the last numSamples samples of every channel are finite. A NaN or an infinity
// that enters a recursive filter stays in its state and shows in every later output, so
// the end of a block tells whether the filter has to be reset.
bool endsFinite (const juce::dsp::AudioBlock<float>& block, size_t numSamples)
{
    const auto total = block.getNumSamples();

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        const auto* samples = block.getChannelPointer (channel);

        for (auto i = total - juce::jmin (numSamples, total); i < total; ++i)
            if (! std::isfinite (samples[i]))
                return false;
    }

    return true;
}

// Each channel through its DC filter and the output gain; with a dry copy, the filtered
// wet signal is blended with it before the gain. The channels advance side by side, sample
// by sample: each filter is a chain of dependent operations, and two chains in one loop
// overlap. Flattening inlines the filters' processSample, which the compiler otherwise calls
// once per sample and channel; it changes no operation. Filters in double precision take
// each sample widened and give it back rounded once. A filter that has taken in a NaN or
// an infinity is reset, so that the next block sounds again.
template <typename Filter>
[[gnu::flatten]] void filterBlendAndGain (juce::dsp::AudioBlock<float> block,
                                          std::array<Filter, channelLimit>& filters,
                                          const juce::AudioBuffer<float>* dry,
                                          float wetShare,
                                          float outputGain)
{
    const auto numChannels = block.getNumChannels();
    std::array<float*, channelLimit> samples {};
    std::array<const float*, channelLimit> drySamples {};
    std::array<float, channelLimit> filtered {};

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        samples[channel] = block.getChannelPointer (channel);
        if (dry != nullptr)
            drySamples[channel] = dry->getReadPointer (static_cast<int> (channel));
    }

    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto& sample = samples[channel][i];
            filtered[channel] = static_cast<float> (filters[channel].processSample (sample));

            if (dry == nullptr)
                sample = filtered[channel] * outputGain;
            else
                sample = ((filtered[channel] - drySamples[channel][i]) * wetShare + drySamples[channel][i])
                         * outputGain;
        }
    }

    for (size_t channel = 0; channel < numChannels; ++channel)
        if (! std::isfinite (filtered[channel]))
            filters[channel].reset();
}

// One piece of at most the prepared size: upsample, keep the upsampled input as the dry
// signal, saturate, blend at the oversampled rate and downsample back into the block.
// An oversampler that has taken in a NaN or an infinity is reset afterwards.
void saturateOversampled (juce::dsp::Oversampling<float>& oversampler,
                          juce::dsp::AudioBlock<float> block,
                          const WetSettings& wet,
                          juce::AudioBuffer<float>& oversampledDry)
{
    const auto numChannels = block.getNumChannels();
    auto up = oversampler.processSamplesUp (block).getSubsetChannelBlock (0, numChannels);
    const auto numUpSamples = static_cast<int> (up.getNumSamples());
    // The last two samples come from the two paths of the last half-band stage.
    const auto upsampledFinite = endsFinite (up, 2);

    if (! wet.fullyWet)
    {
        oversampledDry.setSize (static_cast<int> (numChannels), numUpSamples, false, false, true);
        for (size_t channel = 0; channel < numChannels; ++channel)
            oversampledDry.copyFrom (static_cast<int> (channel), 0, up.getChannelPointer (channel), numUpSamples);
    }

    processSaturation (up, wet.driveGain, wet.morph, wet.leftType, wet.rightType);

    if (! wet.fullyWet)
    {
        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = up.getChannelPointer (channel);
            const auto* dry = oversampledDry.getReadPointer (static_cast<int> (channel));

            for (int i = 0; i < numUpSamples; ++i)
                samples[i] = (samples[i] - dry[i]) * wet.wetShare + dry[i];
        }
    }

    // The downsampler takes the last few oversampled samples into its filter state alone:
    // they reach no output sample of this block, so the output's end cannot vouch for them.
    const auto wetFinite = endsFinite (up, oversampler.getOversamplingFactor());
    oversampler.processSamplesDown (block);

    if (! (upsampledFinite && wetFinite && endsFinite (block, 1)))
        oversampler.reset();
}

// JUCE's oversampler holds only the prepared number of samples, so a longer block is
// worked through in pieces of that size. An empty block is still passed on once.
template <typename ProcessPiece>
void forEachPiece (juce::dsp::AudioBlock<float> block, size_t pieceSize, ProcessPiece&& processPiece)
{
    size_t start = 0;

    do
    {
        const auto length = juce::jmin (pieceSize, block.getNumSamples() - start);
        processPiece (block.getSubBlock (start, length));
        start += length;
    } while (start < block.getNumSamples());
}
} // namespace

QuorvaneAudioProcessor::QuorvaneAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "PARAMS", createParameterLayout())
{
    driveParam = apvts.getRawParameterValue (ParameterIds::drive);
    morphParam = apvts.getRawParameterValue (ParameterIds::morph);
    mixParam = apvts.getRawParameterValue (ParameterIds::mix);
    outputParam = apvts.getRawParameterValue (ParameterIds::output);
    leftTypeParam = apvts.getRawParameterValue (ParameterIds::leftType);
    rightTypeParam = apvts.getRawParameterValue (ParameterIds::rightType);
    oversampleModeParam = apvts.getRawParameterValue (ParameterIds::oversampleMode);
}

QuorvaneAudioProcessor::~QuorvaneAudioProcessor() = default;

const juce::String QuorvaneAudioProcessor::getName() const
{
    return JucePlugin_Name;
}

void QuorvaneAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    dcFilters.prepare (sampleRate);

    oversamplingBlockSize = juce::jmax (1, maximumExpectedSamplesPerBlock);
    oversampler2x = makeOversampler (1, oversamplingBlockSize);
    oversampler4x = makeOversampler (2, oversamplingBlockSize);

    // Room for every block the host may send, so that the audio thread never allocates.
    dryBuffer.setSize (channelLimit, oversamplingBlockSize, false, false, true);
    oversampledDryBuffer.setSize (channelLimit, oversamplingBlockSize * maxOversamplingFactor, false, false, true);
}

void QuorvaneAudioProcessor::releaseResources()
{
}

void QuorvaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numChannels = juce::jmin (buffer.getNumChannels(), channelLimit);
    if (numChannels == 0)
        return;

    const auto numSamples = buffer.getNumSamples();
    const auto outputGain = juce::Decibels::decibelsToGain (finiteOr (*outputParam, ParameterDefaults::output));
    const auto wetShare = juce::jlimit (0.0f, 1.0f, finiteOr (*mixParam, ParameterDefaults::mix) / percentDivisor);

    if (wetShare <= dryThreshold)
    {
        for (int channel = 0; channel < numChannels; ++channel)
            buffer.applyGain (channel, 0, numSamples, outputGain);
        return;
    }

    const WetSettings wet {
        juce::Decibels::decibelsToGain (finiteOr (*driveParam, ParameterDefaults::drive)),
        juce::jlimit (0.0f, 1.0f, finiteOr (*morphParam, ParameterDefaults::morph)),
        choiceIndex (*leftTypeParam, numSaturationCurves),
        choiceIndex (*rightTypeParam, numSaturationCurves),
        wetShare,
        wetShare >= fullyWetThreshold,
    };
    const auto mode = static_cast<OversamplingMode> (choiceIndex (*oversampleModeParam, numOversamplingModes));

    auto block = juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, static_cast<size_t> (numChannels));

    auto* oversampler = mode == OversamplingMode::x2   ? oversampler2x.get()
                        : mode == OversamplingMode::x4 ? oversampler4x.get()
                                                       : nullptr;

    if (oversampler != nullptr)
    {
        forEachPiece (block, static_cast<size_t> (oversamplingBlockSize), [&] (juce::dsp::AudioBlock<float> piece)
                      { saturateOversampled (*oversampler, piece, wet, oversampledDryBuffer); });
        dcFilters.withFilters ([&] (auto& filters)
                               { filterBlendAndGain (block, filters, nullptr, wetShare, outputGain); });
        return;
    }

    if (! wet.fullyWet)
    {
        dryBuffer.setSize (numChannels, numSamples, false, false, true);
        for (int channel = 0; channel < numChannels; ++channel)
            dryBuffer.copyFrom (channel, 0, buffer, channel, 0, numSamples);
    }

    processSaturation (block, wet.driveGain, wet.morph, wet.leftType, wet.rightType);
    dcFilters.withFilters (
        [&] (auto& filters)
        { filterBlendAndGain (block, filters, wet.fullyWet ? nullptr : &dryBuffer, wetShare, outputGain); });
}

double QuorvaneAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool QuorvaneAudioProcessor::acceptsMidi() const
{
    return false;
}

bool QuorvaneAudioProcessor::producesMidi() const
{
    return false;
}

juce::AudioProcessorEditor* QuorvaneAudioProcessor::createEditor()
{
    return new QuorvaneAudioProcessorEditor (*this);
}

bool QuorvaneAudioProcessor::hasEditor() const
{
    return true;
}

int QuorvaneAudioProcessor::getNumPrograms()
{
    return 1;
}

int QuorvaneAudioProcessor::getCurrentProgram()
{
    return 0;
}

void QuorvaneAudioProcessor::setCurrentProgram (int)
{
}

const juce::String QuorvaneAudioProcessor::getProgramName (int)
{
    return {};
}

void QuorvaneAudioProcessor::changeProgramName (int, const juce::String&)
{
}

void QuorvaneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (const auto xml = apvts.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void QuorvaneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (! StateRestore::isSafeToRead (data, sizeInBytes))
        return;

    if (const auto xml = getXmlFromBinary (data, sizeInBytes))
        if (xml->hasTagName (apvts.state.getType()))
            apvts.replaceState (StateRestore::completeRestoredState (*xml, apvts));
}

bool QuorvaneAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.getMainOutputChannelSet();

    if (input != output)
        return false;
    if (input == juce::AudioChannelSet::mono())
        return true;
    return input == juce::AudioChannelSet::stereo();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuorvaneAudioProcessor();
}
