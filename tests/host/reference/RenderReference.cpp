// Renders, in process, what the host-level test must get back from the built module: the
// test block through QuorvaneAudioProcessor, with the settings of ReferenceRender.h, once
// per oversampling mode. Writes input and outputs to the file named on the command line.

#include "PluginProcessor.h"
#include "ReferenceRender.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
namespace ref = referencerender;

// A sine plus a DC offset on each channel, different per channel and loud enough to drive
// every curve into its bend at 18 dB.
float inputSample (int channel, int index)
{
    const auto time = static_cast<double> (index) / ref::sampleRate;
    const auto frequency = channel == 0 ? 440.0 : 1250.0;
    const auto offset = channel == 0 ? 0.2 : -0.15;
    return static_cast<float> (0.6 * std::sin (2.0 * juce::MathConstants<double>::pi * frequency * time) + offset);
}

std::vector<juce::AudioBuffer<float>> makeInput()
{
    std::vector<juce::AudioBuffer<float>> blocks;

    for (int block = 0; block < ref::blocksPerMode; ++block)
    {
        juce::AudioBuffer<float> buffer (ref::numChannels, ref::blockSize);

        for (int channel = 0; channel < ref::numChannels; ++channel)
            for (int i = 0; i < ref::blockSize; ++i)
                buffer.setSample (channel, i, inputSample (channel, block * ref::blockSize + i));

        blocks.push_back (std::move (buffer));
    }

    return blocks;
}

// The client's order: prepared on activation, the block's parameter values set before it runs.
std::vector<juce::AudioBuffer<float>> render (const std::vector<juce::AudioBuffer<float>>& input, double mode)
{
    QuorvaneAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (ref::sampleRate, ref::blockSize);
    processor.prepareToPlay (ref::sampleRate, ref::blockSize);

    for (const auto& setting : ref::settings)
        processor.apvts.getParameter (setting.id)->setValueNotifyingHost (static_cast<float> (setting.value));

    processor.apvts.getParameter ("oversampleMode")->setValueNotifyingHost (static_cast<float> (mode));

    std::vector<juce::AudioBuffer<float>> output;
    juce::MidiBuffer midi;

    for (const auto& block : input)
    {
        auto buffer = block;
        processor.processBlock (buffer, midi);
        output.push_back (std::move (buffer));
    }

    return output;
}

bool write (juce::OutputStream& stream, const std::vector<juce::AudioBuffer<float>>& blocks)
{
    for (const auto& block : blocks)
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            for (int i = 0; i < block.getNumSamples(); ++i)
                if (! stream.writeFloat (block.getSample (channel, i)))
                    return false;

    return true;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const auto input = makeInput();
    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    file.deleteFile();
    juce::FileOutputStream stream (file);

    bool ok = stream.openedOk();
    ok = ok && stream.writeInt (static_cast<int> (ref::oversamplingModes.size()));
    ok = ok && stream.writeInt (ref::blocksPerMode);
    ok = ok && stream.writeInt (ref::numChannels);
    ok = ok && stream.writeInt (ref::blockSize);
    ok = ok && write (stream, input);

    for (const auto mode : ref::oversamplingModes)
        ok = ok && write (stream, render (input, mode));

    stream.flush();

    if (! ok || stream.getStatus().failed())
    {
        std::fprintf (stderr, "could not write %s\n", argv[1]);
        return 1;
    }

    return 0;
}
