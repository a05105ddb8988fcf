/*
 * A processor for mono or stereo audio, with the same layout in and out, that saturates,
 * optionally oversampled, then removes DC and applies the output gain. The constructor caches the
 * raw parameter values of apvts. processBlock reads them once per block. prepareToPlay builds the
 * oversamplers and sizes both dry buffers for the host's largest block.
 */
#pragma once

#include "DcFilters.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <memory>

class QuorvaneAudioProcessor : public juce::AudioProcessor
{
public:
    QuorvaneAudioProcessor();
    ~QuorvaneAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Public so that the editor can attach its controls; setStateInformation replaces its whole
    // state.
    juce::AudioProcessorValueTreeState apvts;

private:
    DcFilters dcFilters;
    // Rebuilt at each prepareToPlay: one half-band stage for 2x, two for 4x.
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler2x;
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler4x;
    // The unsaturated input, kept only when the mix is partly wet.
    juce::AudioBuffer<float> dryBuffer;
    // Sized four times the block, so a 512-sample block gives room for 2048.
    juce::AudioBuffer<float> oversampledDryBuffer;

    // Non-owning pointers into apvts's raw values, valid as long as apvts lives.
    std::atomic<float>* driveParam = nullptr;
    std::atomic<float>* morphParam = nullptr;
    std::atomic<float>* mixParam = nullptr;
    std::atomic<float>* outputParam = nullptr;
    std::atomic<float>* leftTypeParam = nullptr;
    std::atomic<float>* rightTypeParam = nullptr;
    std::atomic<float>* oversampleModeParam = nullptr;

    // Largest block the oversamplers were prepared for; longer blocks are cut into
    // pieces of this size, since JUCE's oversampler has no room for more.
    int oversamplingBlockSize = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvaneAudioProcessor)
};
