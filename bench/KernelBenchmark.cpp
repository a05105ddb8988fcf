// Speed of the fast saturation kernel (as dispatched, and its SSE2 build alone) against
// the plain per-sample one, and of the whole x4 oversampled processBlock against JUCE's x4
// oversampler alone, measured side by side in one run. After the runs it prints the ratios:
//   kernel speed-up      = reference kernel time / fast kernel time
//   oversampled overhead = processBlock time / oversampler round-trip time
// Each figure is the fastest of several repetitions, which keeps the ratios steady on a
// busy machine.

#include "NoiseBlock.h"
#include "ParameterIds.h"
#include "PluginProcessor.h"
#include "SaturationKernel.h"
#include "processor/ReferenceKernel.h"
#include "saturation/ShapeFunctions.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <iomanip>
#include <iostream>
#include <limits>
#include <map>

namespace
{
// Each iteration processes two channels of 512 samples, 1024 samples in all, at a rate that only
// matters to the processor and oversampler setups.
constexpr int numChannels = 2;
constexpr int blockSize = 512;
constexpr double sampleRate = 48000.0;
// Every benchmark runs seven times, and FastestRunReporter keeps the lowest of the seven for each
// ratio.
constexpr int repetitions = 7;

// 6 dB is a linear gain of about 1.995, passed to both kernels so that they do the same work.
const auto kernelDriveGain = juce::Decibels::decibelsToGain (6.0f);
constexpr float kernelMorph = 0.5f;

// Times process on the noise block, with denormals flushed as processBlock flushes them.
template <typename Process>
void runOnNoise (benchmark::State& state, Process&& process)
{
    // Flush-to-zero stays on for the whole scope, which covers every timed iteration inside
    // timeOnNoise.
    juce::ScopedNoDenormals noDenormals;
    timeOnNoise (state, numChannels, blockSize, process);
    // Counts each iteration as 2 × 512 = 1024 samples, so the reported item rate is in samples per
    // second.
    state.SetItemsProcessed (state.iterations() * blockSize * numChannels);
}

template <typename Kernel>
void runKernel (benchmark::State& state, Kernel&& kernel)
{
    runOnNoise (state,
                [&] (juce::AudioBuffer<float>& buffer)
                {
                    juce::dsp::AudioBlock<float> block (buffer);
                    // The curves are passed as plain ints, tanh for the left side and asymTanh for
                    // the right, the same pair for every kernel.
                    kernel (block, kernelDriveGain, kernelMorph, static_cast<int> (SaturationCurve::tanh),
                            static_cast<int> (SaturationCurve::asymTanh));
                });
}

void fastKernel (benchmark::State& state)
{
    runKernel (state, processSaturation);
}

// The SSE2 build alone, as on a processor without AVX2.
void sse2Kernel (benchmark::State& state)
{
    runKernel (state,
               [] (juce::dsp::AudioBlock<float>& block, float driveGain, float morph, int leftType, int rightType)
               {
                   // The settings are rebuilt on each pass, so their cost, including the square
                   // root, is timed as part of the SSE2 figure; with the 6 dB drive, the third
                   // value is about 0.708.
                   const ShapingSettings settings { driveGain, morph, 1.0f / std::sqrt (driveGain),
                                                    static_cast<SaturationCurve> (leftType),
                                                    static_cast<SaturationCurve> (rightType) };
                   // The same settings are applied to each channel in turn, one call per channel
                   // pointer.
                   for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
                       shapeSamplesSse2 (block.getChannelPointer (channel), block.getNumSamples(), settings);
               });
}

void referenceKernel (benchmark::State& state)
{
    runKernel (state, referenceSaturation);
}

void processBlockX4 (benchmark::State& state)
{
    // Parameters are set by writing their raw stored values directly, with no host notification,
    // and this happens before prepareToPlay, so the processor prepares with x4 mode already in
    // place.
    QuorvaneAudioProcessor processor;
    *processor.apvts.getRawParameterValue (ParameterIds::mix) = 50.0f;
    *processor.apvts.getRawParameterValue (ParameterIds::leftType) = static_cast<float> (SaturationCurve::asymTanh);
    *processor.apvts.getRawParameterValue (ParameterIds::rightType) = static_cast<float> (SaturationCurve::asymTanh);
    *processor.apvts.getRawParameterValue (ParameterIds::oversampleMode) = static_cast<float> (OversamplingMode::x4);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::MidiBuffer midi;
    // The MIDI buffer stays empty; it only fills processBlock's signature.
    runOnNoise (state, [&] (juce::AudioBuffer<float>& buffer) { processor.processBlock (buffer, midi); });
}

void oversamplerX4RoundTrip (benchmark::State& state)
{
    // Two 2x stages give a factor of 4. The last two arguments select max quality and no integer
    // latency, the same half-band IIR setup the processor is said to build for x4.
    juce::dsp::Oversampling<float> oversampler (
        numChannels, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    oversampler.reset();
    // initProcessing sizes the internal buffers for blocks of up to 512 samples; reset clears the
    // filter state beforehand.
    oversampler.initProcessing (blockSize);

    runOnNoise (state,
                [&] (juce::AudioBuffer<float>& buffer)
                {
                    juce::dsp::AudioBlock<float> block (buffer);
                    // Upsampling fills the oversampler's internal buffer, and downsampling writes
                    // the result back into the same block, so each pass covers one full round
                    // trip.
                    oversampler.processSamplesUp (block);
                    oversampler.processSamplesDown (block);
                });
}

// These names serve both as registration names and as the map keys in the reporter, so printRatio
// finds a figure only under exactly these strings.
const char* const fastKernelName = "Kernel/fast/tanh+asymTanh";
const char* const sse2KernelName = "Kernel/fastSse2/tanh+asymTanh";
const char* const referenceKernelName = "Kernel/reference/tanh+asymTanh";
const char* const processBlockName = "ProcessBlock/x4/mix50/asymTanh+asymTanh";
const char* const oversamplerName = "Oversampler/x4/roundTrip";

void registerBenchmarks()
{
    for (const auto& [name, function] :
         { std::pair { fastKernelName, &fastKernel }, std::pair { sse2KernelName, &sse2Kernel },
           std::pair { referenceKernelName, &referenceKernel }, std::pair { processBlockName, &processBlockX4 },
           std::pair { oversamplerName, &oversamplerX4RoundTrip } })
    {
        // Without aggregates-only reporting, each of the seven repetitions reaches ReportRuns as
        // its own iteration run, which the reporter needs to pick the fastest one.
        benchmark::RegisterBenchmark (name, function)
            ->Unit (benchmark::kMicrosecond)
            ->Repetitions (repetitions)
            ->ReportAggregatesOnly (false);
    }
}

// Keeps the fastest CPU time per iteration of every benchmark for the ratios.
class FastestRunReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);

        for (const auto& run : runs)
        {
            // Mean, median and standard deviation rows come as aggregate runs and are skipped, so
            // only measured repetitions compete.
            if (run.run_type != Run::RT_Iteration)
                continue;

            // The first run of a name starts from the largest double, so its own time always
            // replaces it.
            auto& fastest = fastestTimes.try_emplace (run.run_name.function_name, std::numeric_limits<double>::max())
                                .first->second;
            // This is the CPU time per iteration in the registered unit, microseconds; the ratios
            // divide times of the same unit, so they have none.
            fastest = std::min (fastest, run.GetAdjustedCPUTime());
        }
    }

    void printRatios() const
    {
        // The stream flags persist, so every ratio prints with two decimals, for example 40 µs / 8
        // µs as 5.00.
        std::cout << std::fixed << std::setprecision (2) << '\n';
        printRatio ("kernel speed-up (reference / fast, want >= 4)", referenceKernelName, fastKernelName);
        printRatio ("kernel speed-up of the SSE2 build alone", referenceKernelName, sse2KernelName);
        printRatio ("x4 processBlock / x4 oversampler round trip (want <= 1.6)", processBlockName, oversamplerName);
    }

private:
    void printRatio (const char* label, const std::string& numerator, const std::string& denominator) const
    {
        const auto top = fastestTimes.find (numerator);
        const auto bottom = fastestTimes.find (denominator);

        // A ratio whose two names did not both run, for instance because a filter left one out, is
        // skipped without a message.
        if (top != fastestTimes.end() && bottom != fastestTimes.end())
            std::cout << label << ": " << top->second / bottom->second << '\n';
    }

    std::map<std::string, double> fastestTimes;
};
} // namespace

int main (int argc, char** argv)
{
    // The processor's parameter tree needs JUCE's message manager, which this object keeps alive
    // until main returns.
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    // Leftover arguments that the library did not take are reported, and the run stops with status
    // 1.
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    registerBenchmarks();
    FastestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    // The ratios come after the library's shutdown, because the reporter still holds the fastest
    // times in its own map.
    reporter.printRatios();
    return 0;
}
