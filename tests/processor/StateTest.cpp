/*
 * Checks that the processor writes its state chunk byte for byte as expected, that a save and
 * restore gives every value back exactly, and that each chunk in the StateChunks table leaves the
 * listed raw values. The fixture's helpers carry bytes through getStateInformation and
 * setStateInformation, push raw values through normalised host notifications, and read the atomics
 * the audio code reads. Each test builds its own processors while the fixture's JUCE initialiser
 * is alive.
 */
#include "PluginProcessor.h"
#include "StateChunks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class StateTest : public ::testing::Test
{
protected:
    static std::string save (QuorvaneAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        // Built from pointer and size, so the chunk's trailing zero byte and any other zero bytes
        // stay in the string.
        return { static_cast<const char*> (block.getData()), block.getSize() };
    }

    static void restore (QuorvaneAudioProcessor& processor, const std::string& bytes)
    {
        processor.setStateInformation (bytes.data(), static_cast<int> (bytes.size()));
    }

    static void set (QuorvaneAudioProcessor& processor, const StateChunks::Values& values)
    {
        for (size_t i = 0; i < values.size(); ++i)
        {
            auto* parameter = processor.apvts.getParameter (StateChunks::ids[i]);
            // setValueNotifyingHost takes a normalised value, so each raw value is mapped through
            // the parameter's own range first.
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (values[i]));
        }
    }

    // The raw values that the audio code reads; nothing runs the message loop in between,
    // so these show what a restore has set by the time it returns.
    static StateChunks::Values rawValues (QuorvaneAudioProcessor& processor)
    {
        StateChunks::Values values {};

        for (size_t i = 0; i < values.size(); ++i)
            values[i] = processor.apvts.getRawParameterValue (StateChunks::ids[i])->load();

        return values;
    }

    static void expectValues (const StateChunks::Values& actual, const StateChunks::Values& expected)
    {
        // Floats are compared exactly; a loose tolerance would let a lossy restore pass.
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ (actual[i], expected[i]) << StateChunks::ids[i];
    }

    // A fixture member is built before the test body and destroyed after it, so JUCE is set up
    // before every processor in a test and shut down only after they are gone.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
};

TEST_F (StateTest, FreshProcessorWritesTheDefaultChunkByteForByte)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMS>"
                             "<PARAM id=\"drive\" value=\"6.0\"/>"
                             "<PARAM id=\"leftType\" value=\"0.0\"/>"
                             "<PARAM id=\"mix\" value=\"100.0\"/>"
                             "<PARAM id=\"morph\" value=\"0.5\"/>"
                             "<PARAM id=\"output\" value=\"0.0\"/>"
                             "<PARAM id=\"oversampleMode\" value=\"0.0\"/>"
                             "<PARAM id=\"rightType\" value=\"6.0\"/>"
                             "</PARAMS>";
    // The length field reads 0x122 = 290 in little-endian order, the length of the text; 4 magic
    // bytes + 4 length bytes + 290 + 1 zero byte give 299.
    const auto expected = std::string ("VC2!") + std::string ("\x22\x01\x00\x00", 4) + text + std::string (1, '\0');
    // Checks the literal itself, so a slip in the text above fails here rather than as a puzzling
    // mismatch below.
    ASSERT_EQ (expected.size(), 299u);

    QuorvaneAudioProcessor processor;
    EXPECT_EQ (save (processor), expected);
}

TEST_F (StateTest, RoundTripGivesBackEveryValueExactly)
{
    QuorvaneAudioProcessor source;
    set (source, { 17.37f, 5.0f, 33.3f, 0.3f, -7.5f, 2.0f, 2.0f });

    const auto saved = save (source);
    // 0.3f is really 0.300000011920928955..., and the save writes it to 15 significant digits,
    // enough to read the same float back.
    EXPECT_NE (saved.find ("<PARAM id=\"morph\" value=\"0.300000011920929\"/>"), std::string::npos) << saved;

    QuorvaneAudioProcessor copy;
    restore (copy, saved);
    // Compared with the source's values rather than fixed numbers, so whatever the source holds
    // must come back unchanged.
    expectValues (rawValues (copy), rawValues (source));
    // Saving the restored copy must give the very same bytes.
    EXPECT_EQ (save (copy), saved);
}

// Each chunk is restored into a processor whose parameters all sit away from their
// defaults, so a rejected chunk, and every parameter a chunk does not name, must leave
// those values untouched.
TEST_F (StateTest, EachChunkLeavesTheExpectedValues)
{
    for (const auto& chunk : StateChunks::cases())
    {
        SCOPED_TRACE (chunk.name);
        QuorvaneAudioProcessor processor;
        set (processor, StateChunks::moved);
        // If setting failed, checks on values that a chunk must leave untouched would prove
        // nothing.
        ASSERT_EQ (rawValues (processor), StateChunks::moved);

        restore (processor, chunk.bytes);
        expectValues (rawValues (processor), chunk.expected);

        if (! chunk.savedTextContains.empty())
        {
            const auto saved = save (processor);
            EXPECT_NE (saved.find (chunk.savedTextContains), std::string::npos) << saved;
        }
    }
}

TEST_F (StateTest, RootInAnyLetterCaseIsAcceptedAndKeptForLaterSaves)
{
    QuorvaneAudioProcessor processor;
    restore (processor, StateChunks::chunk (StateChunks::stateText ("Params", StateChunks::completeElements())));
    // Offset 8 skips the magic and the length field; the length is the declaration plus the 8
    // characters of "<Params>".
    EXPECT_EQ (save (processor).substr (8, StateChunks::declaration().size() + 8),
               StateChunks::declaration() + "<Params>");

    // A later chunk names only mix, so every other parameter keeps what the first restore set.
    restore (processor, StateChunks::chunk (StateChunks::stateText ("PARAMS", { { "mix", "20.0" } })));
    expectValues (rawValues (processor), StateChunks::with (StateChunks::restored, { { "mix", 20.0f } }));
}
} // namespace
