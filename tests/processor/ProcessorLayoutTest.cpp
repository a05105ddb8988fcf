/*
 * Holds the processor to its fixed outward shape: which bus layouts it accepts, the buses and raw
 * parameter values it starts with, its program, MIDI and tail answers, and zero reported latency
 * in each oversampling mode. Every test builds its own QuorvaneAudioProcessor inside the
 * ProcessorTest fixture, whose JUCE initialiser must exist before construction. The layout test
 * runs a table of cases through makeLayout and streams each case name into its failure message.
 */
#include "ProcessorTestSupport.h"

#include <vector>

namespace
{
using Set = juce::AudioChannelSet;

// One table row: the sets for the input and output buses, and whether the processor must accept
// that layout.
struct LayoutCase
{
    const char* name;
    std::vector<Set> inputs;
    std::vector<Set> outputs;
    bool supported;
};

// An empty vector gives that side no bus at all, which is how the "no input bus", "no output bus"
// and "no buses" rows are built.
juce::AudioProcessor::BusesLayout makeLayout (const LayoutCase& c)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.addArray (c.inputs.data(), static_cast<int> (c.inputs.size()));
    layout.outputBuses.addArray (c.outputs.data(), static_cast<int> (c.outputs.size()));
    return layout;
}
} // namespace

TEST_F (ProcessorTest, AcceptsOnlyMonoToMonoAndStereoToStereo)
{
    // Only equal mono or stereo pairs pass. The discreteChannels (2) row has the channel count of
    // stereo but is a different set, so a check on channel counts alone would fail it.
    const LayoutCase cases[] = {
        { "mono to mono", { Set::mono() }, { Set::mono() }, true },
        { "stereo to stereo", { Set::stereo() }, { Set::stereo() }, true },
        { "mono to stereo", { Set::mono() }, { Set::stereo() }, false },
        { "stereo to mono", { Set::stereo() }, { Set::mono() }, false },
        { "disabled input", { Set::disabled() }, { Set::stereo() }, false },
        { "disabled input, mono out", { Set::disabled() }, { Set::mono() }, false },
        { "disabled output", { Set::stereo() }, { Set::disabled() }, false },
        { "both disabled", { Set::disabled() }, { Set::disabled() }, false },
        { "no input bus", {}, { Set::stereo() }, false },
        { "no output bus", { Set::mono() }, {}, false },
        { "no buses", {}, {}, false },
        { "three channels", { Set::createLCR() }, { Set::createLCR() }, false },
        { "quadraphonic", { Set::quadraphonic() }, { Set::quadraphonic() }, false },
        { "5.1", { Set::create5point1() }, { Set::create5point1() }, false },
        { "two discrete channels", { Set::discreteChannels (2) }, { Set::discreteChannels (2) }, false },
    };

    // isBusesLayoutSupported is a const query, so one instance serves every row.
    QuorvaneAudioProcessor processor;

    for (const auto& c : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (makeLayout (c)), c.supported) << c.name;
}

TEST_F (ProcessorTest, StartsWithOneStereoInputAndOneStereoOutput)
{
    QuorvaneAudioProcessor processor;

    // ASSERT rather than EXPECT, so that the getBus calls below never dereference the null that
    // getBus returns for a missing bus.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 0)->getCurrentLayout(), Set::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getCurrentLayout(), Set::stereo());
    // Hosts may neither add nor remove a bus, so the single stereo pair above is the only bus
    // arrangement.
    EXPECT_FALSE (processor.canAddBus (true));
    EXPECT_FALSE (processor.canRemoveBus (false));
}

TEST_F (ProcessorTest, NewProcessorHoldsTheDefaultRawValues)
{
    // Values are in parameter units, not 0 to 1: the type and mode entries are choice indices.
    // They match the defaults in Settings.
    const std::pair<const char*, float> defaults[] = {
        { ParameterIds::drive, 6.0f },          { ParameterIds::morph, 0.5f },     { ParameterIds::mix, 100.0f },
        { ParameterIds::leftType, 0.0f },       { ParameterIds::rightType, 6.0f }, { ParameterIds::output, 0.0f },
        { ParameterIds::oversampleMode, 0.0f },
    };

    QuorvaneAudioProcessor processor;

    for (const auto& [id, value] : defaults)
    {
        const auto* raw = processor.apvts.getRawParameterValue (id);
        ASSERT_NE (raw, nullptr) << id;
        // Exact comparison: each default must come back from the parameter without rounding.
        EXPECT_EQ (raw->load(), value) << id;
    }
}

TEST_F (ProcessorTest, HasOneUnnamedProgramNoTailAndNoMidi)
{
    QuorvaneAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Quorvane");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // An index out of range, and a rename, must both leave the single program as it was.
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), juce::String());
    EXPECT_EQ (processor.getProgramName (5), juce::String());
    processor.changeProgramName (0, "renamed");
    EXPECT_EQ (processor.getProgramName (0), juce::String());

    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
}

TEST_F (ProcessorTest, ReportsNoLatencyInAnyOversamplingMode)
{
    // A fresh processor for each mode, so no filter or oversampler state carries over from the
    // previous mode.
    for (const auto mode : { 0, 1, 2 })
    {
        QuorvaneAudioProcessor processor;
        setParameter (processor, ParameterIds::oversampleMode, static_cast<float> (mode));
        // Latency is read only after prepareToPlay and one processed block, so any latency set
        // during either of them is also caught.
        processor.prepareToPlay (48000.0, 256);

        auto buffer = makeSignal (2, 256);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);

        EXPECT_EQ (processor.getLatencySamples(), 0) << "mode " << mode;
    }
}
