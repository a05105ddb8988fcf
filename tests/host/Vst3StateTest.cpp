#include "support/ModuleTest.h"
#include "support/ParameterNumbers.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace Steinberg;
using vst3host::bypassParameterNumber;
using vst3host::ParameterPoint;
using vst3host::parameterNumber;

namespace
{
using Bytes = std::vector<unsigned char>;

void append (Bytes& bytes, const std::string& text)
{
    bytes.insert (bytes.end(), text.begin(), text.end());
}

void appendLittleEndian (Bytes& bytes, std::uint64_t value, int numBytes)
{
    for (int i = 0; i < numBytes; ++i)
        bytes.push_back (static_cast<unsigned char> (value >> (8 * i)));
}

// The processor's chunk at the defaults, then the client's private section: eight zero
// bytes, the value tree "JUCEPrivateData" holding the bool "Bypass" (type and property name
// zero-terminated, property count 1 and child count 0 as compressed integers, the bool as
// a one-byte value: 2 for true, 3 for false), the tree's length as a 64-bit little-endian
// number, and the identifier once more without a terminator.
Bytes defaultState()
{
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMS>"
                            "<PARAM id=\"drive\" value=\"6.0\"/><PARAM id=\"leftType\" value=\"0.0\"/>"
                            "<PARAM id=\"mix\" value=\"100.0\"/><PARAM id=\"morph\" value=\"0.5\"/>"
                            "<PARAM id=\"output\" value=\"0.0\"/><PARAM id=\"oversampleMode\" value=\"0.0\"/>"
                            "<PARAM id=\"rightType\" value=\"6.0\"/></PARAMS>";
    Bytes bytes;
    append (bytes, "VC2!");
    appendLittleEndian (bytes, xml.size(), 4);
    append (bytes, xml);
    bytes.push_back (0);

    appendLittleEndian (bytes, 0, 8);
    Bytes tree;
    append (tree, std::string ("JUCEPrivateData") + '\0');
    tree.insert (tree.end(), { 1, 1 });
    append (tree, std::string ("Bypass") + '\0');
    tree.insert (tree.end(), { 1, 1, 3, 0 });
    bytes.insert (bytes.end(), tree.begin(), tree.end());
    appendLittleEndian (bytes, tree.size(), 8);
    append (bytes, "JUCEPrivateData");
    return bytes;
}

// Unusual values for every parameter: drive 17.37 dB, morph 0.3, mix 33.3 %, "exponential"
// and "cubic soft clip", output -7.5 dB, x4.
const std::vector<ParameterPoint> unusualValues {
    { parameterNumber ("drive"), 0, 17.37 / 36.0 },  { parameterNumber ("morph"), 0, 0.3 },
    { parameterNumber ("mix"), 0, 0.333 },           { parameterNumber ("leftType"), 0, 5.0 / 6.0 },
    { parameterNumber ("rightType"), 0, 2.0 / 6.0 }, { parameterNumber ("output"), 0, 16.5 / 48.0 },
    { parameterNumber ("oversampleMode"), 0, 1.0 },
};

vst3host::ChannelData silence()
{
    return { std::vector<float> (256), std::vector<float> (256) };
}
} // namespace

using Vst3State = vst3host::InstanceTest;

TEST_F (Vst3State, SavedStateIsTheProcessorChunkFollowedByTheClientsBypassRecord)
{
    const auto state = instance->saveState();
    const auto expected = defaultState();

    ASSERT_EQ (state.size(), 299u + 8u + 29u + 8u + 15u);
    EXPECT_EQ (state, expected);
}

TEST_F (Vst3State, RestoredInstanceReportsTheSavedValuesAndBypass)
{
    for (const auto bypass : { 1.0, 0.0 })
    {
        SCOPED_TRACE (bypass > 0.5 ? "saved with bypass on" : "saved with bypass off");

        vst3host::PluginInstance source (factory());
        ASSERT_EQ (source.error(), "");
        ASSERT_TRUE (source.startProcessing (48000.0, 256));
        auto points = unusualValues;
        points.push_back ({ bypassParameterNumber, 0, bypass });
        ASSERT_FALSE (source.process (silence(), points).empty());
        const auto state = source.saveState();
        ASSERT_FALSE (state.empty());
        EXPECT_EQ (state[state.size() - 15 - 8 - 2], bypass > 0.5 ? 2 : 3);

        // The restoring instance starts with the opposite bypass, so that the state has to move it.
        vst3host::PluginInstance restored (factory());
        ASSERT_EQ (restored.error(), "");
        ASSERT_TRUE (restored.startProcessing (48000.0, 256));
        ASSERT_FALSE (restored.process (silence(), { { bypassParameterNumber, 0, 1.0 - bypass } }).empty());
        restored.stopProcessing();

        ASSERT_TRUE (restored.restoreState (state));

        auto& controller = *restored.controller().get();

        for (const auto& point : unusualValues)
            EXPECT_NEAR (controller.getParamNormalized (point.id), point.value, 1.0e-6) << "parameter " << point.id;

        EXPECT_EQ (controller.getParamNormalized (bypassParameterNumber), bypass);
        EXPECT_EQ (restored.saveState(), state);
    }
}

// A state whose private-data length points outside the state must leave the instance as it
// was, however far outside it points: the client must not read before the start of the data.
TEST_F (Vst3State, PrivateDataLengthOutsideTheStateIsIgnored)
{
    vst3host::PluginInstance moved (factory());
    ASSERT_EQ (moved.error(), "");
    ASSERT_TRUE (moved.startProcessing (48000.0, 256));
    auto points = unusualValues;
    points.push_back ({ bypassParameterNumber, 0, 1.0 });
    ASSERT_FALSE (moved.process (silence(), points).empty());
    moved.stopProcessing();
    const auto before = moved.saveState();

    const auto valid = defaultState();
    const std::uint64_t lengths[] = { valid.size() - 15 - 8, // no room left for the eight zero bytes
                                      100000, 1048576, 0x7fffffffffffffffull, 0xffffffffffffffffull };

    for (const auto length : lengths)
    {
        SCOPED_TRACE ("length " + std::to_string (length));
        auto corrupt = valid;
        for (int i = 0; i < 8; ++i)
            corrupt[corrupt.size() - 15 - 8 + static_cast<size_t> (i)] = static_cast<unsigned char> (length >> (8 * i));

        moved.restoreState (corrupt);
        EXPECT_EQ (moved.saveState(), before);
    }
}
