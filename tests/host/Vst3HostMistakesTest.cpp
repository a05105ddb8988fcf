// What a careless host may do through the VST3 interfaces: send parameter values that are
// not numbers or lie outside [0, 1], audio that is not a number, blocks longer than the
// maximum it announced (or a maximum of 0), and bus arrays that do not match their counts.
// None of it may crash the module, stick in the audio or reach what the controller reads
// back and the state saves.

#include "support/HostString.h"
#include "support/ModuleTest.h"
#include "support/ParameterChanges.h"
#include "support/ParameterNumbers.h"
#include "support/SameSamples.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace Steinberg;
using vst3host::ChannelData;
using vst3host::makeProcessData;
using vst3host::ParameterPoint;
using vst3host::parameterNumber;
using vst3host::sameBits;
using vst3host::sameSamples;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int32 blockSize = 256;

ChannelData makeSignal (int32 numSamples, int32 offset)
{
    ChannelData channels (2, std::vector<float> (static_cast<size_t> (numSamples)));

    for (int32 i = 0; i < numSamples; ++i)
    {
        const auto t = static_cast<float> (offset + i);
        channels[0][static_cast<size_t> (i)] = 0.8f * std::sin (0.013f * t) + 0.2f;
        channels[1][static_cast<size_t> (i)] = 0.6f * std::sin (0.029f * t) - 0.1f;
    }

    return channels;
}

::testing::AssertionResult finiteAndSounding (const ChannelData& block)
{
    if (block.empty())
        return ::testing::AssertionFailure() << "the process call failed";

    auto peak = 0.0f;

    for (const auto& channel : block)
        for (const auto sample : channel)
        {
            if (! std::isfinite (sample))
                return ::testing::AssertionFailure() << "a sample is " << sample;
            peak = std::max (peak, std::abs (sample));
        }

    if (peak < 0.01f)
        return ::testing::AssertionFailure() << "silent, peak " << peak;

    return ::testing::AssertionSuccess();
}

// Mix 50 % and x4: the path with the most state, the oversampler's and the DC filters'.
std::vector<ParameterPoint> blendingAtFourTimes()
{
    return { { parameterNumber ("mix"), 0, 0.5 }, { parameterNumber ("oversampleMode"), 0, 1.0 } };
}

const char* const parameterIds[] = { "drive", "morph", "mix", "leftType", "rightType", "output", "oversampleMode" };
} // namespace

using Vst3HostMistakes = vst3host::InstanceTest;

TEST_F (Vst3HostMistakes, ParameterValuesThatAreNotNumbersAreIgnoredAndOthersClamped)
{
    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    auto& controller = *instance->controller().get();
    ASSERT_TRUE (instance->startProcessing (sampleRate, blockSize));
    ASSERT_TRUE (finiteAndSounding (instance->process (makeSignal (blockSize, 0), blendingAtFourTimes())));

    std::vector<Vst::ParamID> numbers { vst3host::bypassParameterNumber };
    for (const auto* id : parameterIds)
        numbers.push_back (parameterNumber (id));

    int32 offset = blockSize;

    for (const auto number : numbers)
        for (const auto value : { nan, infinity, -infinity, -1.0, 2.0, 1.0e9, 1.0e39, 1.0e300, -1.0e300 })
        {
            SCOPED_TRACE ("parameter " + std::to_string (number) + " at " + ::testing::PrintToString (value));
            const auto before = controller.getParamNormalized (number);
            const auto expected = std::isfinite (value) ? std::clamp (value, 0.0, 1.0) : before;

            const auto output = instance->process (makeSignal (blockSize, offset), { { number, 0, value } });
            offset += blockSize;
            ASSERT_FALSE (output.empty());
            for (const auto& channel : output)
                for (const auto sample : channel)
                    ASSERT_TRUE (std::isfinite (sample));
            // The controller hears of changes from the audio side only later, on the message
            // thread; all that can be asked here is that no broken value has reached it.
            if (std::isfinite (value))
                EXPECT_TRUE (std::isfinite (controller.getParamNormalized (number)));
            else
                EXPECT_EQ (controller.getParamNormalized (number), before);
            // What the processor took, as the host saves it, must be what the nearest valid value
            // gives, or what no value gives.
            const auto taken = instance->saveState();
            std::vector<ParameterPoint> standIn;
            if (std::isfinite (value))
                standIn.push_back ({ number, 0, std::clamp (value, 0.0, 1.0) });
            instance->process (makeSignal (blockSize, offset), standIn);
            offset += blockSize;
            EXPECT_EQ (instance->saveState(), taken);

            controller.setParamNormalized (number, before);
            EXPECT_EQ (controller.setParamNormalized (number, value), kResultOk);
            EXPECT_EQ (controller.getParamNormalized (number), expected);

            // Back to where it was, as the host's next valid value would put it.
            instance->process (makeSignal (blockSize, offset), { { number, 0, before } });
            offset += blockSize;
            controller.setParamNormalized (number, before);
        }

    const auto state = instance->saveState();
    const std::string text (state.begin(), state.end());
    EXPECT_EQ (text.find ("nan"), std::string::npos) << text;
    EXPECT_EQ (text.find ("inf"), std::string::npos) << text;
}

// Texts that a host hands the controller to turn into a float parameter's value: text that
// gives no number is refused and leaves the value untouched; a number beyond the range, an
// infinity too, counts as its nearest end.
TEST_F (Vst3HostMistakes, ParameterTextsThatGiveNoNumberAreRefusedAndOthersClamped)
{
    struct HostText
    {
        const char* text;
        tresult answer;
        Vst::ParamValue normalised;
    };

    constexpr Vst::ParamValue untouched = -1.0;
    const HostText hostTexts[] {
        { "nan", kResultFalse, untouched }, { "-nan", kResultFalse, untouched }, { "loud", kResultFalse, untouched },
        { "inf", kResultTrue, 1.0 },        { "-inf", kResultTrue, 0.0 },        { "1e30", kResultTrue, 1.0 },
        { "-1e30", kResultTrue, 0.0 },
    };

    auto& controller = *instance->controller().get();

    for (const auto* id : { "drive", "morph", "mix", "output" })
        for (const auto& row : hostTexts)
        {
            SCOPED_TRACE (std::string (id) + " \"" + row.text + "\"");
            const auto number = parameterNumber (id);
            const auto before = controller.getParamNormalized (number);

            Vst::String128 text {};
            vst3host::fromAscii (row.text, text, 128);
            auto normalised = untouched;
            EXPECT_EQ (controller.getParamValueByString (number, text, normalised), row.answer);
            EXPECT_EQ (normalised, row.normalised);
            EXPECT_EQ (controller.getParamNormalized (number), before);
        }
}

TEST_F (Vst3HostMistakes, AudioThatIsNotANumberSpoilsOnlyItsOwnBlock)
{
    ASSERT_TRUE (instance->startProcessing (sampleRate, blockSize));
    ASSERT_TRUE (finiteAndSounding (instance->process (makeSignal (blockSize, 0), blendingAtFourTimes())));

    auto spoilt = makeSignal (blockSize, blockSize);
    spoilt[0][100] = std::numeric_limits<float>::quiet_NaN();
    spoilt[1][100] = std::numeric_limits<float>::infinity();
    ASSERT_FALSE (instance->process (spoilt, {}).empty());

    for (int32 block = 2; block < 6; ++block)
        EXPECT_TRUE (finiteAndSounding (instance->process (makeSignal (blockSize, block * blockSize), {})))
            << "block " << block;
}

// VST3 forbids blocks longer than the maximum given in setupProcessing. One that comes
// anyway must sound exactly as if it had come in pieces of that maximum. A maximum of 0
// announces nothing, and the client takes its own default of 1024 samples instead.
TEST_F (Vst3HostMistakes, BlockLongerThanTheAnnouncedMaximumSoundsAsItsPieces)
{
    struct LongBlock
    {
        int32 announced;
        int32 pieceSize;
        int32 length;
    };

    const LongBlock longBlocks[] {
        { 128, 128, 512 }, { 128, 128, 4096 }, { 1, 1, 256 }, { 0, 1024, 64 }, { 0, 1024, 4096 },
    };

    for (const auto& block : longBlocks)
        for (const auto oversampling : { 0.0, 1.0 })
        {
            SCOPED_TRACE ("announced " + std::to_string (block.announced) + ", oversampling "
                          + std::to_string (oversampling) + ", " + std::to_string (block.length) + " samples");
            const std::vector<ParameterPoint> points { { parameterNumber ("mix"), 0, 0.5 },
                                                       { parameterNumber ("oversampleMode"), 0, oversampling } };

            vst3host::PluginInstance whole (factory());
            vst3host::PluginInstance inPieces (factory());
            ASSERT_TRUE (whole.startProcessing (sampleRate, block.announced));
            ASSERT_TRUE (inPieces.startProcessing (sampleRate, block.pieceSize));

            const auto input = makeSignal (block.length, 0);
            const auto output = whole.process (input, points);
            ASSERT_TRUE (finiteAndSounding (output));

            ChannelData expected (2);
            for (int32 start = 0; start < block.length; start += block.pieceSize)
            {
                const auto end = std::min (start + block.pieceSize, block.length);
                ChannelData piece (2);
                for (size_t channel = 0; channel < 2; ++channel)
                    piece[channel].assign (input[channel].begin() + start, input[channel].begin() + end);

                const auto pieceOutput = inPieces.process (piece, start == 0 ? points : std::vector<ParameterPoint> {});
                for (size_t channel = 0; channel < 2; ++channel)
                    expected[channel].insert (expected[channel].end(), pieceOutput[channel].begin(),
                                              pieceOutput[channel].end());
            }

            EXPECT_TRUE (sameSamples (output, expected));
        }
}

// A block whose bus arrays the host describes wrongly: a null array that it counts as a bus,
// or a bus that claims more channels than it has pointers for; within the announced maximum
// and beyond it, where the block goes in pieces. The plug-in must read no more than the host
// gives and sound as if it had heard the input that the host did give (silence where there is
// no input array).
TEST_F (Vst3HostMistakes, BlocksReadOnlyTheBusesAndChannelsTheHostGives)
{
    struct Miscount
    {
        const char* name;
        bool inputArray;
        bool outputArray;
        int32 inputChannelsClaimed;
    };

    const Miscount miscounts[] {
        { "no input array, one input bus counted", false, true, 2 },
        { "no output array, one output bus counted", true, false, 2 },
        { "an input bus claiming 8 channels with pointers for 2", true, true, 8 },
    };

    constexpr int32 announced = 128;

    for (const int32 length : { 64, 512 })
        for (const auto& miscount : miscounts)
        {
            SCOPED_TRACE (std::string (miscount.name) + ", " + std::to_string (length) + " samples");
            vst3host::PluginInstance host (factory());
            vst3host::PluginInstance wellFormed (factory());
            ASSERT_TRUE (host.startProcessing (sampleRate, announced));
            ASSERT_TRUE (wellFormed.startProcessing (sampleRate, announced));

            auto input = makeSignal (length, 0);
            ChannelData output (2, std::vector<float> (static_cast<size_t> (length)));
            float* inputPointers[] { input[0].data(), input[1].data() };
            float* outputPointers[] { output[0].data(), output[1].data() };

            Vst::AudioBusBuffers inputBus {};
            inputBus.numChannels = miscount.inputChannelsClaimed;
            inputBus.channelBuffers32 = inputPointers;
            Vst::AudioBusBuffers outputBus {};
            outputBus.numChannels = 2;
            outputBus.channelBuffers32 = outputPointers;

            auto data = makeProcessData (length, miscount.inputArray ? &inputBus : nullptr, 1,
                                         miscount.outputArray ? &outputBus : nullptr, 1, nullptr);

            const auto heard = miscount.inputArray ? makeSignal (length, 0)
                                                   : ChannelData (2, std::vector<float> (static_cast<size_t> (length)));
            const auto expected = wellFormed.process (heard, {});

            ASSERT_EQ (host.processor()->process (data), kResultTrue);
            if (miscount.outputArray)
            {
                EXPECT_TRUE (sameSamples (output, expected));
            }
        }
}

namespace
{
// Buses as a host hands them over: `count` buses of `channels` channels each, every one of
// which claims `claimed` channels, all of them holding `fill`.
struct HostBuses
{
    HostBuses (int32 count, int32 channels, int32 claimed, const std::vector<float>& fill)
        : audio (static_cast<size_t> (count * channels), fill),
          buses (static_cast<size_t> (count))
    {
        for (auto& channel : audio)
            pointers.push_back (channel.data());

        for (size_t bus = 0; bus < buses.size(); ++bus)
        {
            buses[bus].numChannels = claimed;
            buses[bus].channelBuffers32 = pointers.data() + bus * static_cast<size_t> (channels);
        }
    }

    ChannelData audio;
    std::vector<float*> pointers;
    std::vector<Vst::AudioBusBuffers> buses;
};
} // namespace

// Process data that a host gets wrong: a negative sample or channel count, samples of another
// size than it set up, or buses that do not match the plug-in's one stereo input and one stereo
// output. Within the announced maximum
// and beyond it, where the block goes in pieces, the answer is the same, and so is what each
// output channel gets: left as the host filled it, silenced, or the plug-in's output for what
// it heard (the input, or silence when the inputs do not match). The parameter change sent
// with the block counts exactly when the block does, and the next well-formed block sounds as
// it would after the plug-in heard what it heard.
TEST_F (Vst3HostMistakes, MalformedProcessDataGetsOneOutcomeAtEveryLength)
{
    enum class Heard
    {
        nothing,
        input,
        silence
    };
    enum class Outcome
    {
        untouched,
        silenced,
        asHeard
    };

    struct Buses
    {
        int32 count, channels, claimed;
    };

    struct Malformed
    {
        const char* name;
        int32 numSamples; // 0 for the block's length
        Buses inputs, outputs;
        tresult answer;
        Heard heard;
        Outcome outcome;
        int32 symbolicSampleSize = Vst::kSample32;
    };

    constexpr Buses stereo { 1, 2, 2 };
    const Malformed rows[] {
        { "numSamples -1", -1, stereo, stereo, kInvalidArgument, Heard::nothing, Outcome::untouched },
        { "numSamples -5000", -5000, stereo, stereo, kInvalidArgument, Heard::nothing, Outcome::untouched },
        { "input bus with numChannels -1", 0, { 1, 2, -1 }, stereo, kResultTrue, Heard::silence, Outcome::asHeard },
        { "output bus with numChannels -1", 0, stereo, { 1, 2, -1 }, kResultTrue, Heard::input, Outcome::untouched },
        { "output bus with 3 channels", 0, stereo, { 1, 3, 3 }, kResultTrue, Heard::input, Outcome::silenced },
        { "2 output buses", 0, stereo, { 2, 2, 2 }, kResultTrue, Heard::input, Outcome::silenced },
        { "2 input buses", 0, { 2, 2, 2 }, stereo, kResultTrue, Heard::silence, Outcome::asHeard },
        { "64-bit samples after a 32-bit set-up", 0, stereo, stereo, kInvalidArgument, Heard::nothing,
          Outcome::untouched, Vst::kSample64 },
    };

    constexpr int32 announced = 128;
    constexpr float marker = 12345.0f;
    const ParameterPoint driveChange { parameterNumber ("drive"), 0, 0.7 };

    for (const int32 length : { 64, 512 })
        for (const auto& row : rows)
        {
            SCOPED_TRACE (std::string (row.name) + ", " + std::to_string (length) + " samples");
            vst3host::PluginInstance host (factory());
            vst3host::PluginInstance wellFormed (factory());
            ASSERT_TRUE (host.startProcessing (sampleRate, announced));
            ASSERT_TRUE (wellFormed.startProcessing (sampleRate, announced));

            // A filter tail and oversampler state for the block to follow.
            const auto before = makeSignal (announced, 0);
            host.process (before, blendingAtFourTimes());
            wellFormed.process (before, blendingAtFourTimes());

            const auto signal = makeSignal (length, announced);
            HostBuses inputs (row.inputs.count, row.inputs.channels, row.inputs.claimed, signal[0]);
            for (size_t channel = 1; channel < inputs.audio.size(); channel += 2)
                inputs.audio[channel] = signal[1];
            HostBuses outputs (row.outputs.count, row.outputs.channels, row.outputs.claimed,
                               std::vector<float> (static_cast<size_t> (length), marker));

            auto changes = vst3host::ComPtr<vst3host::ParameterChanges>::adopt (new vst3host::ParameterChanges());
            changes->add (driveChange.id, driveChange.sampleOffset, driveChange.value);

            auto data = makeProcessData (row.numSamples != 0 ? row.numSamples : length, inputs.buses.data(),
                                         row.inputs.count, outputs.buses.data(), row.outputs.count, changes.get());
            data.symbolicSampleSize = row.symbolicSampleSize;
            ASSERT_EQ (host.processor()->process (data), row.answer);

            ChannelData heard;
            if (row.heard != Heard::nothing)
                heard = wellFormed.process (row.heard == Heard::input
                                                ? signal
                                                : ChannelData (2, std::vector<float> (static_cast<size_t> (length))),
                                            { driveChange });

            for (size_t channel = 0; channel < outputs.audio.size(); ++channel)
            {
                SCOPED_TRACE ("output channel " + std::to_string (channel));
                const auto& got = outputs.audio[channel];
                switch (row.outcome)
                {
                    case Outcome::untouched:
                        EXPECT_TRUE (
                            std::all_of (got.begin(), got.end(), [] (float x) { return sameBits (x, marker); }));
                        break;
                    case Outcome::silenced:
                        EXPECT_TRUE (std::all_of (got.begin(), got.end(), [] (float x) { return sameBits (x, 0.0f); }));
                        break;
                    case Outcome::asHeard: EXPECT_TRUE (sameSamples ({ got }, { heard.at (channel) })); break;
                }
            }

            const auto after = makeSignal (announced, announced + length);
            const auto next = host.process (after, {});
            EXPECT_TRUE (finiteAndSounding (next));
            EXPECT_TRUE (sameSamples (next, wellFormed.process (after, {})));
        }
}

// The largest sample count a host can send, in pieces of a large announced maximum: where the
// piece after the last one would start lies beyond the largest count. The buses have no channel
// pointers, so the block costs no memory of its own, and a mix of 0 keeps it quick.
TEST_F (Vst3HostMistakes, LargestSampleCountComesToAnEnd)
{
    constexpr int32 announced = 1 << 20;
    ASSERT_TRUE (instance->startProcessing (sampleRate, announced));

    float* noChannels[] { nullptr, nullptr };
    Vst::AudioBusBuffers inputBus {};
    inputBus.numChannels = 2;
    inputBus.channelBuffers32 = noChannels;
    auto outputBus = inputBus;

    auto changes = vst3host::ComPtr<vst3host::ParameterChanges>::adopt (new vst3host::ParameterChanges());
    changes->add (parameterNumber ("mix"), 0, 0.0);

    auto data = makeProcessData (std::numeric_limits<int32>::max(), &inputBus, 1, &outputBus, 1, changes.get());
    EXPECT_EQ (instance->processor()->process (data), kResultTrue);

    EXPECT_FALSE (instance->process (makeSignal (blockSize, 0), {}).empty());
}

// Calls that a host makes with values out of range, each on a fresh instance: bus, routing,
// state and activation calls. Each gets an answer, and afterwards the instance set up as
// usual plays as one that never had the call.
TEST_F (Vst3HostMistakes, OutOfRangeCallsLeaveAnInstanceThatPlays)
{
    struct Call
    {
        const char* name;
        std::function<void (vst3host::PluginInstance&)> make;
    };

    Vst::SpeakerArrangement stereo[] { Vst::SpeakerArr::kStereo };
    const Call calls[] {
        { "setBusArrangements with no arrays for one bus each",
          [] (auto& host) { EXPECT_NE (host.processor()->setBusArrangements (nullptr, 1, nullptr, 1), kResultTrue); } },
        { "setBusArrangements with no input array for one bus",
          [&] (auto& host) { EXPECT_NE (host.processor()->setBusArrangements (nullptr, 1, stereo, 1), kResultTrue); } },
        { "setBusArrangements with negative counts", [&] (auto& host)
          { EXPECT_NE (host.processor()->setBusArrangements (stereo, -1, stereo, -1), kResultTrue); } },
        { "setBusArrangements with no arrays for no buses",
          [] (auto& host) { host.processor()->setBusArrangements (nullptr, 0, nullptr, 0); } },
        { "getBusArrangement of buses that are not there",
          [] (auto& host)
          {
              Vst::SpeakerArrangement arrangement {};
              for (const auto index : { -1, 1, std::numeric_limits<int32>::max() })
                  for (const int32 direction : { Vst::kInput, Vst::kOutput, Vst::BusDirections (7) })
                      EXPECT_NE (host.processor()->getBusArrangement (direction, index, arrangement), kResultTrue);
          } },
        { "getBusInfo and activateBus of buses that are not there",
          [] (auto& host)
          {
              for (const int32 type : { Vst::kAudio, Vst::kEvent, Vst::MediaTypes (9) })
                  for (const auto index : { -1, 1, std::numeric_limits<int32>::min() })
                  {
                      Vst::BusInfo info {};
                      EXPECT_NE (host.component()->getBusInfo (type, Vst::kInput, index, info), kResultTrue);
                      EXPECT_NE (host.component()->activateBus (type, Vst::kOutput, index, true), kResultTrue);
                  }
          } },
        { "getRoutingInfo and setIoMode",
          [] (auto& host)
          {
              Vst::RoutingInfo in { Vst::kAudio, -1, -1 }, out {};
              host.component()->getRoutingInfo (in, out);
              host.component()->setIoMode (-3);
          } },
        { "setState and getState without a stream",
          [] (auto& host)
          {
              EXPECT_NE (host.component()->setState (nullptr), kResultTrue);
              EXPECT_NE (host.component()->getState (nullptr), kResultTrue);
          } },
        { "setActive off while inactive, then on twice",
          [] (auto& host)
          {
              host.component()->setActive (false);
              host.component()->setActive (true);
              host.component()->setActive (true);
              host.component()->setActive (false);
          } },
        { "setProcessing and process before any set-up",
          [] (auto& host)
          {
              host.processor()->setProcessing (true);
              auto data = makeProcessData (64, nullptr, 0, nullptr, 0, nullptr);
              host.processor()->process (data);
              host.processor()->setProcessing (false);
          } },
    };

    const auto input = makeSignal (blockSize, 0);
    vst3host::PluginInstance reference (factory());
    ASSERT_TRUE (reference.startProcessing (sampleRate, blockSize));
    const auto expected = reference.process (input, blendingAtFourTimes());

    for (const auto& call : calls)
    {
        SCOPED_TRACE (call.name);
        vst3host::PluginInstance host (factory());
        call.make (host);
        ASSERT_TRUE (host.startProcessing (sampleRate, blockSize));
        EXPECT_TRUE (sameSamples (host.process (input, blendingAtFourTimes()), expected));
    }
}
