#include "PluginProcessor.h"

#include "ParameterIds.h"
#include "ParameterLayout.h"
#include "PluginEditor.h"
#include "SaturationKernel.h"
#include "StateRestore.h"

namespace
{
constexpr float dcCutoffHz = 20.0f;
constexpr float percentDivisor = 100.0f;
constexpr float dryThreshold = 0.0001f;
constexpr float fullyWetThreshold = 0.9999f;
constexpr int channelLimit = 2;

// Truncates toward zero and clamps to the valid indexes. The clamp comes first, in float,
// because converting a NaN or a value beyond int's range to int is undefined; NaN gives 0.
int choiceIndex (const std::atomic<float>& raw, int numChoices)
{
    const auto value = raw.load();
    if (! (value > 0.0f))
        return 0;
    return static_cast<int> (juce::jmin (value, static_cast<float> (numChoices - 1)));
}

std::unique_ptr<juce::dsp::Oversampling<float>> makeOversampler (size_t numStages, int maximumBlockSize)
{
    auto oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
        channelLimit, numStages, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    oversampler->reset();
    oversampler->initProcessing (static_cast<size_t> (maximumBlockSize));
    return oversampler;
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
    // Both filters share one coefficient set; their state is kept, so a new sample rate
    // continues from where the last block left off.
    const auto coefficients = juce::dsp::IIR::Coefficients<float>::makeHighPass (sampleRate, dcCutoffHz);
    dcFilters[0].coefficients = coefficients;
    dcFilters[1].coefficients = coefficients;

    oversamplingBlockSize = juce::jmax (1, maximumExpectedSamplesPerBlock);
    oversampler2x = makeOversampler (1, oversamplingBlockSize);
    oversampler4x = makeOversampler (2, oversamplingBlockSize);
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
    const auto outputGain = juce::Decibels::decibelsToGain (outputParam->load());
    const auto wetShare = juce::jlimit (0.0f, 1.0f, mixParam->load() / percentDivisor);
    const auto fullyWet = wetShare >= fullyWetThreshold;

    if (wetShare <= dryThreshold)
    {
        for (int channel = 0; channel < numChannels; ++channel)
            buffer.applyGain (channel, 0, numSamples, outputGain);
        return;
    }

    const auto driveGain = juce::Decibels::decibelsToGain (driveParam->load());
    const auto morph = juce::jlimit (0.0f, 1.0f, morphParam->load());
    const auto leftType = choiceIndex (*leftTypeParam, numSaturationCurves);
    const auto rightType = choiceIndex (*rightTypeParam, numSaturationCurves);
    const auto mode = static_cast<OversamplingMode> (choiceIndex (*oversampleModeParam, numOversamplingModes));

    auto block = juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, static_cast<size_t> (numChannels));

    auto* oversampler = mode == OversamplingMode::x2   ? oversampler2x.get()
                        : mode == OversamplingMode::x4 ? oversampler4x.get()
                                                       : nullptr;

    if (oversampler != nullptr)
    {
        for (int start = 0; start < numSamples || start == 0; start += oversamplingBlockSize)
        {
            const auto length = juce::jmin (oversamplingBlockSize, numSamples - start);
            processOversampled (*oversampler,
                                block.getSubBlock (static_cast<size_t> (start), static_cast<size_t> (length)),
                                driveGain, morph, leftType, rightType, wetShare, fullyWet);
        }

        for (int channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = buffer.getWritePointer (channel);
            auto& filter = dcFilters[static_cast<size_t> (channel)];

            for (int i = 0; i < numSamples; ++i)
                samples[i] = filter.processSample (samples[i]) * outputGain;
        }
        return;
    }

    if (! fullyWet)
    {
        dryBuffer.setSize (numChannels, numSamples, false, false, true);
        for (int channel = 0; channel < numChannels; ++channel)
            dryBuffer.copyFrom (channel, 0, buffer, channel, 0, numSamples);
    }

    processSaturation (block, driveGain, morph, leftType, rightType);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);
        auto& filter = dcFilters[static_cast<size_t> (channel)];

        if (fullyWet)
        {
            for (int i = 0; i < numSamples; ++i)
                samples[i] = filter.processSample (samples[i]) * outputGain;
        }
        else
        {
            const auto* dry = dryBuffer.getReadPointer (channel);
            for (int i = 0; i < numSamples; ++i)
            {
                const auto filtered = filter.processSample (samples[i]);
                samples[i] = ((filtered - dry[i]) * wetShare + dry[i]) * outputGain;
            }
        }
    }
}

void QuorvaneAudioProcessor::processOversampled (juce::dsp::Oversampling<float>& oversampler,
                                                 juce::dsp::AudioBlock<float> block,
                                                 float driveGain, float morph, int leftType, int rightType,
                                                 float wetShare, bool fullyWet)
{
    const auto numChannels = block.getNumChannels();
    auto up = oversampler.processSamplesUp (block).getSubsetChannelBlock (0, numChannels);
    const auto numUpSamples = static_cast<int> (up.getNumSamples());

    if (! fullyWet)
    {
        oversampledDryBuffer.setSize (static_cast<int> (numChannels), numUpSamples, false, false, true);
        for (size_t channel = 0; channel < numChannels; ++channel)
            oversampledDryBuffer.copyFrom (static_cast<int> (channel), 0, up.getChannelPointer (channel), numUpSamples);
    }

    processSaturation (up, driveGain, morph, leftType, rightType);

    if (! fullyWet)
    {
        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = up.getChannelPointer (channel);
            const auto* dry = oversampledDryBuffer.getReadPointer (static_cast<int> (channel));

            for (int i = 0; i < numUpSamples; ++i)
                samples[i] = (samples[i] - dry[i]) * wetShare + dry[i];
        }
    }

    oversampler.processSamplesDown (block);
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
