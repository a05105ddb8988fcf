// Cost of the signal chain per stereo sample at 48 kHz in 512-frame blocks: processBlock
// on each path, the saturation kernel alone for each curve, and JUCE's oversampler round
// trip alone as the yardstick for the oversampled paths. Every run reports the real-time
// factor (seconds of audio per second of CPU time) as the counter "realtime".

#include "NoiseBlock.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "SaturationKernel.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int numChannels = 2;
constexpr int blockSize = 512;
constexpr double sampleRate = 48000.0;

// Times body on the noise block and reports it per sample and as a real-time factor.
template <typename Body>
void runBlocks (benchmark::State& state, Body&& body)
{
    timeOnNoise (state, numChannels, blockSize, body);

    const auto frames = static_cast<double> (state.iterations()) * blockSize;
    state.counters["perSample"] = benchmark::Counter (frames,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime"] = benchmark::Counter (frames / sampleRate, benchmark::Counter::kIsRate);
}

void setParameter (QuorvaneAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.apvts.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Arguments: oversampling mode, curve pair (0: tanh and asym tanh, 1: hard clip twice), mix %.
void processBlock (benchmark::State& state)
{
    const auto mode = static_cast<int> (state.range (0));
    const auto hardClip = state.range (1) == 1;
    const auto mix = static_cast<float> (state.range (2));

    QuorvaneAudioProcessor processor;
    setParameter (processor, ParameterIds::oversampleMode, static_cast<float> (mode));
    const auto left = hardClip ? SaturationCurve::hardClip : SaturationCurve::tanh;
    const auto right = hardClip ? SaturationCurve::hardClip : SaturationCurve::asymTanh;
    setParameter (processor, ParameterIds::leftType, static_cast<float> (left));
    setParameter (processor, ParameterIds::rightType, static_cast<float> (right));
    setParameter (processor, ParameterIds::mix, mix);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::MidiBuffer midi;
    state.SetLabel ((juce::String (mode == 0   ? "host rate"
                                   : mode == 1 ? "x2"
                                               : "x4")
                     + (hardClip ? ", hard clip/hard clip" : ", tanh/asym tanh") + ", mix " + juce::String (mix, 0)
                     + "%")
                        .toStdString());

    runBlocks (state, [&] (juce::AudioBuffer<float>& buffer) { processor.processBlock (buffer, midi); });
}

// Argument: the curve, used on both sides of the crossfade.
void kernel (benchmark::State& state)
{
    const auto curve = static_cast<int> (state.range (0));
    const auto driveGain = juce::Decibels::decibelsToGain (6.0f);
    state.SetLabel (saturationCurveNames()[curve].toStdString());

    juce::ScopedNoDenormals noDenormals;
    runBlocks (state,
               [&] (juce::AudioBuffer<float>& buffer)
               {
                   juce::dsp::AudioBlock<float> block (buffer);
                   processSaturation (block, driveGain, 0.5f, curve, curve);
               });
}

// Argument: the number of 2x stages, 1 for x2 and 2 for x4, built as the processor builds them.
void oversamplerRoundTrip (benchmark::State& state)
{
    const auto stages = static_cast<size_t> (state.range (0));
    juce::dsp::Oversampling<float> oversampler (
        numChannels, stages, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    oversampler.reset();
    oversampler.initProcessing (blockSize);
    state.SetLabel (stages == 1 ? "x2" : "x4");

    juce::ScopedNoDenormals noDenormals;
    runBlocks (state,
               [&] (juce::AudioBuffer<float>& buffer)
               {
                   juce::dsp::AudioBlock<float> block (buffer);
                   oversampler.processSamplesUp (block);
                   oversampler.processSamplesDown (block);
               });
}
} // namespace

BENCHMARK (processBlock)
    ->ArgNames ({ "mode", "hardClip", "mix" })
    ->ArgsProduct ({ { 0, 1, 2 }, { 0, 1 }, { 50, 100 } });
BENCHMARK (kernel)->ArgName ("curve")->DenseRange (0, numSaturationCurves - 1);
BENCHMARK (oversamplerRoundTrip)->ArgName ("stages")->DenseRange (1, 2);

// The processor's parameter tree needs JUCE's message manager for its whole life.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
