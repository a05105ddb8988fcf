/*
 * Tests the built VST3 module through the vst3host support classes at the level of the processor
 * interface: which bus arrangements it accepts, which sample sizes it accepts, its tail and
 * latency, bypass, and whether its output matches a reference render. Vst3Processing tests work on
 * the fixture's `instance` and must call startProcessing before process. Vst3Rendering tests build
 * a fresh PluginInstance from factory() for each oversampling mode. A parameter point carries a
 * parameter number, a position in the block and a normalized value. Processed output comes back as
 * ChannelData, the left channel first.
 */
#include "ReferenceData.h"
#include "support/ModuleTest.h"
#include "support/ParameterNumbers.h"
#include "support/SameSamples.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Steinberg;
using vst3host::ChannelData;
using vst3host::ParameterPoint;
using vst3host::parameterNumber;
using vst3host::sameSamples;

namespace
{
namespace ref = referencerender;

// Used by the fixture-instance tests; the rendering test takes its rate and block size from the
// reference data instead.
constexpr double sampleRate = 48000.0;
constexpr int32 blockSize = 512;

ChannelData makeBlock (std::vector<float> left, std::vector<float> right)
{
    return { std::move (left), std::move (right) };
}

// The points a host sends with the first block: every setting at the block's start, and
// for drive an earlier point that the last one of its queue overrides.
std::vector<ParameterPoint> settingPoints (double oversamplingMode)
{
    // This drive point at position 0 is queued before the loop's own drive point at position 300,
    // so the rendered result shows that the queue's last point wins.
    std::vector<ParameterPoint> points { { parameterNumber ("drive"), 0, 0.1 } };

    // Every reference setting goes in at position 0, except drive, which goes in at 300 behind the
    // earlier 0.1.
    for (const auto& setting : ref::settings)
        points.push_back (
            { parameterNumber (setting.id), std::string (setting.id) == "drive" ? 300 : 0, setting.value });

    // The mode comes last, after the settings in ref::settings.
    points.push_back ({ parameterNumber ("oversampleMode"), 0, oversamplingMode });
    return points;
}

// One row of the arrangement table: one entry per bus in each direction, and whether
// setBusArrangements must answer kResultTrue.
struct Arrangement
{
    const char* name;
    std::vector<Vst::SpeakerArrangement> inputs;
    std::vector<Vst::SpeakerArrangement> outputs;
    bool accepted;
};

// Only mono to mono and stereo to stereo are accepted; mismatched widths, more than two channels,
// empty buses and an extra bus are all refused.
const Arrangement arrangements[] {
    { "mono to mono", { Vst::SpeakerArr::kMono }, { Vst::SpeakerArr::kMono }, true },
    { "stereo to stereo", { Vst::SpeakerArr::kStereo }, { Vst::SpeakerArr::kStereo }, true },
    { "stereo to mono", { Vst::SpeakerArr::kStereo }, { Vst::SpeakerArr::kMono }, false },
    { "mono to stereo", { Vst::SpeakerArr::kMono }, { Vst::SpeakerArr::kStereo }, false },
    { "5.1 to 5.1", { Vst::SpeakerArr::k51 }, { Vst::SpeakerArr::k51 }, false },
    { "LCR to LCR", { Vst::SpeakerArr::k30Cine }, { Vst::SpeakerArr::k30Cine }, false },
    { "quadraphonic", { Vst::SpeakerArr::k40Music }, { Vst::SpeakerArr::k40Music }, false },
    { "no input channels", { Vst::SpeakerArr::kEmpty }, { Vst::SpeakerArr::kStereo }, false },
    { "no output channels", { Vst::SpeakerArr::kStereo }, { Vst::SpeakerArr::kEmpty }, false },
    { "a second input bus",
      { Vst::SpeakerArr::kStereo, Vst::SpeakerArr::kStereo },
      { Vst::SpeakerArr::kStereo },
      false },
};
} // namespace

using Vst3Processing = vst3host::InstanceTest;
using Vst3Rendering = vst3host::ModuleTest;

TEST_F (Vst3Processing, AcceptsMonoAndStereoBusArrangementsOnly)
{
    auto& processor = *instance->processor().get();

    for (const auto& arrangement : arrangements)
    {
        SCOPED_TRACE (arrangement.name);
        // Copies, because setBusArrangements takes non-const pointers.
        auto inputs = arrangement.inputs;
        auto outputs = arrangement.outputs;

        const auto result = processor.setBusArrangements (inputs.data(), static_cast<int32> (inputs.size()),
                                                          outputs.data(), static_cast<int32> (outputs.size()));
        EXPECT_EQ (result, arrangement.accepted ? kResultTrue : kResultFalse);

        // After an accepted call, bus 0 of each direction must report exactly the arrangement just
        // set.
        if (arrangement.accepted)
        {
            Vst::SpeakerArrangement input = 0;
            Vst::SpeakerArrangement output = 0;
            ASSERT_EQ (processor.getBusArrangement (Vst::kInput, 0, input), kResultTrue);
            ASSERT_EQ (processor.getBusArrangement (Vst::kOutput, 0, output), kResultTrue);
            EXPECT_EQ (input, arrangement.inputs.front());
            EXPECT_EQ (output, arrangement.outputs.front());
        }
    }
}

TEST_F (Vst3Processing, ReportsNoTailAndRefusesSixtyFourBitSamples)
{
    auto& processor = *instance->processor().get();

    EXPECT_EQ (processor.canProcessSampleSize (Vst::kSample32), kResultTrue);
    EXPECT_EQ (processor.canProcessSampleSize (Vst::kSample64), kResultFalse);

    // Fields in order: process mode, sample size, maximum block size, sample rate. Asking for
    // 64-bit samples must be refused here as well as by canProcessSampleSize.
    Vst::ProcessSetup doubleSetup { Vst::kRealtime, Vst::kSample64, blockSize, sampleRate };
    EXPECT_EQ (processor.setupProcessing (doubleSetup), kResultFalse);

    ASSERT_TRUE (instance->startProcessing (sampleRate, blockSize));
    EXPECT_EQ (processor.getTailSamples(), Vst::kNoTail);
    // This pins the literal value as well as the named constant.
    EXPECT_EQ (processor.getTailSamples(), 0u);
}

TEST_F (Vst3Processing, LatencyStaysZeroInEveryOversamplingMode)
{
    ASSERT_TRUE (instance->startProcessing (sampleRate, blockSize));
    const auto silence = makeBlock (std::vector<float> (blockSize), std::vector<float> (blockSize));
    std::vector<std::vector<unsigned char>> states;

    for (const auto mode : ref::oversamplingModes)
    {
        SCOPED_TRACE (mode);
        // An empty result means the block failed. Each mode arrives as a point at position 0 of a
        // silent block.
        ASSERT_FALSE (instance->process (silence, { { parameterNumber ("oversampleMode"), 0, mode } }).empty());
        EXPECT_EQ (instance->processor()->getLatencySamples(), 0u);
        // States are saved in the order of ref::oversamplingModes, so index i below maps back to
        // mode i.
        states.push_back (instance->saveState());
    }

    // The same modes arriving through a restored state, before and after activation.
    vst3host::PluginInstance restored (factory());
    ASSERT_EQ (restored.error(), "");

    for (size_t i = 0; i < states.size(); ++i)
    {
        SCOPED_TRACE (ref::oversamplingModes[i]);
        ASSERT_TRUE (restored.restoreState (states[i]));
        // Checked for exact equality: the restored normalized value must be exactly the saved
        // mode.
        EXPECT_EQ (restored.controller()->getParamNormalized (parameterNumber ("oversampleMode")),
                   ref::oversamplingModes[i]);
        EXPECT_EQ (restored.processor()->getLatencySamples(), 0u);

        ASSERT_TRUE (restored.startProcessing (sampleRate, blockSize));
        EXPECT_EQ (restored.processor()->getLatencySamples(), 0u);
        // Stopping here means the next iteration again restores into an inactive instance.
        restored.stopProcessing();
    }
}

TEST_F (Vst3Processing, BypassPassesTheInputThroughUnchanged)
{
    ASSERT_TRUE (instance->startProcessing (sampleRate, blockSize));

    std::vector<float> left (blockSize);
    std::vector<float> right (blockSize);

    for (int32 i = 0; i < blockSize; ++i)
    {
        // The left channel is a sine raised by 0.3 and the right channel a constant -0.5; both are
        // nonzero, so drive and output would audibly change them if they were applied.
        left[static_cast<size_t> (i)] = 0.8f * std::sin (0.05f * static_cast<float> (i)) + 0.3f;
        right[static_cast<size_t> (i)] = -0.5f;
    }

    const auto input = makeBlock (left, right);
    // Drive and output are at their maximum in the same block that turns bypass on; an unchanged
    // output shows that bypass overrides them.
    const auto output = instance->process (input, { { parameterNumber ("drive"), 0, 1.0 },
                                                    { parameterNumber ("output"), 0, 1.0 },
                                                    { vst3host::bypassParameterNumber, 0, 1.0 } });
    EXPECT_TRUE (sameSamples (output, input));

    // Drive and output keep their values from the previous block, so once bypass is off the
    // samples must differ from the input.
    const auto processed = instance->process (input, { { vst3host::bypassParameterNumber, 0, 0.0 } });
    EXPECT_FALSE (sameSamples (processed, input));
}

TEST_F (Vst3Rendering, OutputMatchesTheInProcessRenderInEveryOversamplingMode)
{
    ref::ReferenceData reference;
    ASSERT_TRUE (ref::readReference (QUORVANE_HOST_REFERENCE, reference)) << QUORVANE_HOST_REFERENCE;

    // Each mode must change the result, or the comparison would not show that the mode arrived.
    EXPECT_FALSE (sameSamples (reference.outputs[0][0], reference.outputs[1][0]));
    EXPECT_FALSE (sameSamples (reference.outputs[1][0], reference.outputs[2][0]));

    for (size_t mode = 0; mode < ref::oversamplingModes.size(); ++mode)
    {
        SCOPED_TRACE ("oversampling mode " + std::to_string (mode));

        // A new instance for each mode, so that neither parameters nor processing state carry over
        // from the previous mode.
        vst3host::PluginInstance instance (factory());
        ASSERT_EQ (instance.error(), "");
        ASSERT_TRUE (instance.startProcessing (ref::sampleRate, ref::blockSize));

        for (size_t block = 0; block < reference.input.size(); ++block)
        {
            SCOPED_TRACE ("block " + std::to_string (block));
            // Settings go only with the first block; later blocks send no points and rely on the
            // values persisting.
            const auto points = block == 0 ? settingPoints (ref::oversamplingModes[mode])
                                           : std::vector<ParameterPoint> {};
            EXPECT_TRUE (
                sameSamples (instance.process (reference.input[block], points), reference.outputs[mode][block]));
        }
    }
}
