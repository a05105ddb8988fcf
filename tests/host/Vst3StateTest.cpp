#include "support/ModuleTest.h"
#include "support/ParameterNumbers.h"
#include "support/SameSamples.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace Steinberg;
using vst3host::bypassParameterNumber;
using vst3host::ParameterPoint;
using vst3host::parameterNumber;
using vst3host::sameSamples;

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

// The client's value tree as a stream starts with its type name, zero-terminated.
Bytes treeStart()
{
    Bytes tree;
    append (tree, std::string ("JUCEPrivateData") + '\0');
    return tree;
}

// The tree "JUCEPrivateData" holding the bool "Bypass", as the client writes it: the
// property count 1, the property name zero-terminated, the value's size 1 and its type byte
// (2 for true, 3 for false), the child count 0. Counts and sizes are compressed integers: a
// byte count, then the bytes, least significant first.
Bytes bypassRecord (bool bypass)
{
    auto tree = treeStart();
    tree.insert (tree.end(), { 1, 1 });
    append (tree, std::string ("Bypass") + '\0');
    tree.insert (tree.end(), { 1, 1, static_cast<unsigned char> (bypass ? 2 : 3), 0 });
    return tree;
}

// The processor's chunk followed by the client's private section: eight zero bytes, the
// tree, the tree's length as a 64-bit little-endian number, and the identifier once more
// without a terminator.
Bytes withPrivateSection (Bytes chunk, const Bytes& tree)
{
    appendLittleEndian (chunk, 0, 8);
    chunk.insert (chunk.end(), tree.begin(), tree.end());
    appendLittleEndian (chunk, tree.size(), 8);
    append (chunk, "JUCEPrivateData");
    return chunk;
}

// What a state holds in front of its private section.
Bytes processorChunk (const Bytes& state)
{
    const auto lengthAt = state.size() - 15 - 8;
    std::uint64_t treeLength = 0;
    for (size_t i = 8; i-- > 0;)
        treeLength = (treeLength << 8) | state[lengthAt + i];

    return Bytes (state.begin(), state.begin() + static_cast<std::ptrdiff_t> (lengthAt - treeLength - 8));
}

// The processor's chunk at the defaults, then the client's private section with bypass off.
Bytes defaultState()
{
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMS>"
                            "<PARAM id=\"drive\" value=\"6.0\"/><PARAM id=\"leftType\" value=\"0.0\"/>"
                            "<PARAM id=\"mix\" value=\"100.0\"/><PARAM id=\"morph\" value=\"0.5\"/>"
                            "<PARAM id=\"output\" value=\"0.0\"/><PARAM id=\"oversampleMode\" value=\"0.0\"/>"
                            "<PARAM id=\"rightType\" value=\"6.0\"/></PARAMS>";
    Bytes chunk;
    append (chunk, "VC2!");
    appendLittleEndian (chunk, xml.size(), 4);
    append (chunk, xml);
    chunk.push_back (0);
    return withPrivateSection (chunk, bypassRecord (false));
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

vst3host::ChannelData sines()
{
    vst3host::ChannelData channels (2, std::vector<float> (256));

    for (size_t i = 0; i < 256; ++i)
    {
        channels[0][i] = 0.7f * std::sin (0.021f * static_cast<float> (i)) + 0.1f;
        channels[1][i] = 0.5f * std::sin (0.057f * static_cast<float> (i)) - 0.2f;
    }

    return channels;
}

struct PrivateSection
{
    const char* name;
    Bytes tree;
    std::optional<bool> bypass; // what the section restores; none: bypass stays as it was
};

// 2^31 - 1 as a compressed integer.
const Bytes largestCount { 4, 0xff, 0xff, 0xff, 0x7f };

// A tree that claims 2^31 - 1 properties and holds none.
Bytes countlessProperties()
{
    auto tree = treeStart();
    tree.insert (tree.end(), largestCount.begin(), largestCount.end());
    return tree;
}

// "Bypass" holding an array value (type byte 7) that claims 2^31 - 1 elements and holds none.
Bytes endlessArray()
{
    auto tree = treeStart();
    tree.insert (tree.end(), { 1, 1 });
    append (tree, std::string ("Bypass") + '\0');
    tree.insert (tree.end(), { 1, 6, 7 });
    tree.insert (tree.end(), largestCount.begin(), largestCount.end());
    tree.push_back (0);
    return tree;
}

// 200,000 trees, each without properties and the only child of the one before.
Bytes deeplyNestedChildren()
{
    auto tree = treeStart();

    for (int depth = 0; depth < 200000; ++depth)
    {
        tree.insert (tree.end(), { 0, 1, 1 });
        append (tree, std::string ("c") + '\0');
    }

    tree.insert (tree.end(), { 0, 0 });
    return tree;
}

std::vector<PrivateSection> privateSections()
{
    return {
        { "bypass on, as the client writes it", bypassRecord (true), true },
        { "bypass off, as the client writes it", bypassRecord (false), false },
        { "2^31 - 1 properties", countlessProperties(), std::nullopt },
        { "an array of 2^31 - 1 elements as the bypass value", endlessArray(), std::nullopt },
        { "200,000 nested children", deeplyNestedChildren(), std::nullopt },
    };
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

// The private section is read only in the two forms the client writes. Any other is ignored:
// bypass keeps its value, the processor's chunk in front of it restores as always, and the
// instance goes on processing. Read as a value tree, the hostile sections would take minutes,
// memory without end and more stack than there is; ctest's timeout for the test catches a hang.
TEST_F (Vst3State, PrivateSectionIsReadOnlyInTheFormsTheClientWrites)
{
    vst3host::PluginInstance source (factory());
    ASSERT_EQ (source.error(), "");
    ASSERT_TRUE (source.startProcessing (48000.0, 256));
    ASSERT_FALSE (source.process (silence(), unusualValues).empty());
    const auto chunk = processorChunk (source.saveState());

    // Bypass set, the state restored with the given private section, then one block.
    const auto restoreAndProcess = [&] (vst3host::PluginInstance& target, bool bypassBefore, const Bytes& tree)
    {
        EXPECT_EQ (target.error(), "");
        EXPECT_TRUE (target.startProcessing (48000.0, 256));
        EXPECT_FALSE (target.process (silence(), { { bypassParameterNumber, 0, bypassBefore ? 1.0 : 0.0 } }).empty());
        target.stopProcessing();
        target.restoreState (withPrivateSection (chunk, tree));
        EXPECT_TRUE (target.startProcessing (48000.0, 256));
        return target.process (sines(), {});
    };

    for (const auto& section : privateSections())
        for (const auto bypassBefore : { false, true })
        {
            SCOPED_TRACE (std::string (section.name) + (bypassBefore ? ", bypass on before" : ", bypass off before"));
            const auto bypassAfter = section.bypass.value_or (bypassBefore);

            // The same history, restoring the form that says what the instance must end with.
            vst3host::PluginInstance restored (factory());
            vst3host::PluginInstance expected (factory());
            const auto output = restoreAndProcess (restored, bypassBefore, section.tree);
            const auto expectedOutput = restoreAndProcess (expected, bypassBefore, bypassRecord (bypassAfter));

            EXPECT_EQ (restored.controller()->getParamNormalized (bypassParameterNumber), bypassAfter ? 1.0 : 0.0);
            EXPECT_EQ (processorChunk (restored.saveState()), chunk);
            EXPECT_TRUE (sameSamples (output, expectedOutput));
        }
}
