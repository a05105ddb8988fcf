/*
 * Drives the editor against a real processor and its parameter tree, checking that the lamps, the
 * oversampling box and the knobs show values set from the host side and that user edits write
 * back. The EditorWithProcessor fixture owns the processor, then the editor, then an
 * EditorChildren view of that editor; openEditor has to run before children is used. hostSets
 * imitates a host write, ParameterRecorder captures each notification a parameter sends after it
 * is made, and litRow reads the lit lamp from a painted image. Several checks pump the message
 * loop, because the lamps catch up with the parameters on a later tick.
 */
#include "EditorChildren.h"
#include "GuiTestSupport.h"
#include "ParameterIds.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace
{
// Row pitch of the lamp lists; a lamp centre sits 12 units below its row top, so row 3's centre is
// at y 84.
constexpr int rowHeight = 24;

// Every notification a parameter sends, in order, as the host would see it.
class ParameterRecorder : public juce::AudioProcessorParameter::Listener
{
public:
    // Registers in the constructor and unregisters in the destructor, so the parameter has to
    // outlive the recorder and only notifications sent after construction are captured.
    explicit ParameterRecorder (juce::AudioProcessorParameter& p) : parameter (p)
    {
        parameter.addListener (this);
    }

    ~ParameterRecorder() override
    {
        parameter.removeListener (this);
    }

    // JUCE hands listeners the normalised 0..1 value, not the value in units: row 2 of a 0..6
    // curve arrives as 1/3.
    void parameterValueChanged (int, float newValue) override
    {
        values.push_back (newValue);
    }

    // Each gesture start is recorded as true and each end as false, in arrival order.
    void parameterGestureChanged (int, bool starting) override
    {
        gestures.push_back (starting);
    }

    std::vector<float> values;
    std::vector<bool> gestures;

private:
    juce::AudioProcessorParameter& parameter;
};

// Paints the lamps over black and samples each row's lamp centre, 14 units in from the side the
// lamps are on. Returns the single lit row, -1 when none is lit, and -2 once a second lit row is
// seen, which then stays -2: bright rows 3 and 5 give 3, then -2.
int litRow (LampChoice& lamps)
{
    const auto image = renderOnBlack (lamps);
    const auto x = lamps.lampsOnRight ? lamps.getWidth() - 14 : 14;
    int lit = -1;

    for (int row = 0; row * rowHeight + 12 < lamps.getHeight(); ++row)
        if (brightness (image, x, row * rowHeight + 12) > 128)
            lit = lit == -1 ? row : -2;

    return lit;
}

class EditorWithProcessor : public ::testing::Test
{
protected:
    // Dereferenced without a check, so the id has to name a parameter in the tree.
    juce::RangedAudioParameter& parameter (const char* id)
    {
        return *processor.apvts.getParameter (id);
    }

    // The raw value is in parameter units and is the same atomic the audio side reads, so 2.0
    // means curve 2.
    float rawValue (const char* id)
    {
        return processor.apvts.getRawParameterValue (id)->load();
    }

    // What JUCE's VST3 client does with a value the host sends on its main thread.
    void hostSets (const char* id, float unitsValue)
    {
        auto& p = parameter (id);
        const auto normalised = p.convertTo0to1 (unitsValue);
        // setValue stores the normalised value without telling listeners, so the next line sends
        // the notification itself; for a 0..6 curve, 3.0 becomes 0.5.
        p.setValue (normalised);
        p.sendValueChangedMessageToListeners (normalised);
    }

    void openEditor()
    {
        // A failed ASSERT inside this void helper ends only the helper, not the calling test.
        editor.reset (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        // The children are looked up anew for each editor, after it exists.
        children = std::make_unique<EditorChildren> (*editor);
        ASSERT_TRUE (children->complete());
    }

    QuorvaneAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<EditorChildren> children;
};
} // namespace

// Both values are set before the editor exists and no message is pumped, so they must show in its
// first paint.
TEST_F (EditorWithProcessor, OpeningLightsTheCurrentCurvesBeforeTheFirstTick)
{
    hostSets (ParameterIds::leftType, 3.0f);
    hostSets (ParameterIds::rightType, 6.0f);

    openEditor();

    EXPECT_EQ (litRow (*children->leftLamps), 3);
    EXPECT_EQ (litRow (*children->rightLamps), 6);
}

TEST_F (EditorWithProcessor, HostChangeOfACurveReachesTheLampsByPollingAndWritesNothingBack)
{
    hostSets (ParameterIds::rightType, 6.0f);
    openEditor();
    ASSERT_EQ (litRow (*children->rightLamps), 6);

    // The recorder is made after this host write, so it sees only what the editor itself sends
    // from here on.
    hostSets (ParameterIds::rightType, 4.0f);
    ParameterRecorder recorder (parameter (ParameterIds::rightType));

    EXPECT_EQ (litRow (*children->rightLamps), 6) << "the lamps follow on the next tick, not at once";
    EXPECT_TRUE (pumpMessagesUntil ([this] { return litRow (*children->rightLamps) == 4; }, 2000));

    // Several more ticks: nothing is written back.
    pumpMessagesFor (150);
    EXPECT_EQ (litRow (*children->rightLamps), 4);
    EXPECT_TRUE (recorder.values.empty());
    EXPECT_TRUE (recorder.gestures.empty());
    EXPECT_EQ (rawValue (ParameterIds::rightType), 4.0f);
}

// Raw values that no host should leave behind light the entry the audio uses for them.
TEST_F (EditorWithProcessor, OddRawCurveValuesLightTheEntryTheAudioUses)
{
    // NaN and negatives light row 0, 2.7 lights row 2 rather than 3, and huge or infinite values
    // light the last row, 6.
    struct Case
    {
        float raw;
        int row;
    };

    const Case cases[] = {
        { std::numeric_limits<float>::quiet_NaN(), 0 }, { -3.5f, 0 }, { 2.7f, 2 }, { 1.0e30f, 6 },
        { std::numeric_limits<float>::infinity(), 6 },
    };

    openEditor();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.raw);
        // Stores straight into the atomic, so no listener fires and only the editor's polling can
        // notice the change.
        processor.apvts.getRawParameterValue (ParameterIds::leftType)->store (c.raw);
        EXPECT_TRUE (pumpMessagesUntil ([this, &c] { return litRow (*children->leftLamps) == c.row; }, 2000));
    }
}

TEST_F (EditorWithProcessor, LampClickSetsItsCurveAsOneEditWithoutGesture)
{
    openEditor();
    ParameterRecorder left (parameter (ParameterIds::leftType));
    ParameterRecorder right (parameter (ParameterIds::rightType));

    auto& lamps = *children->leftLamps;
    // y 2 * 24 + 12 = 60 is row 2's lamp centre; one edit of 2 / 6 = 1/3 is expected, with no
    // gesture around it.
    lamps.mouseDown (mouseEventAt (lamps, { 60.0f, 2 * rowHeight + 12.0f }));

    ASSERT_EQ (left.values.size(), 1u);
    EXPECT_FLOAT_EQ (left.values.front(), 1.0f / 3.0f);
    EXPECT_TRUE (left.gestures.empty());
    EXPECT_EQ (rawValue (ParameterIds::leftType), 2.0f);
    EXPECT_TRUE (right.values.empty());

    pumpMessagesFor (150);
    EXPECT_EQ (litRow (lamps), 2);
    EXPECT_EQ (left.values.size(), 1u) << "the poll reads the value back without writing it";

    auto& rightLamps = *children->rightLamps;
    // y 73 is one unit into row 3, which still selects row 3; 3 / 6 gives 0.5.
    rightLamps.mouseDown (mouseEventAt (rightLamps, { 60.0f, 3 * rowHeight + 1.0f }));
    ASSERT_EQ (right.values.size(), 1u);
    EXPECT_FLOAT_EQ (right.values.front(), 0.5f);
    EXPECT_EQ (rawValue (ParameterIds::rightType), 3.0f);
}

TEST_F (EditorWithProcessor, OversamplingBoxFollowsAndDrivesItsParameter)
{
    openEditor();
    auto& box = *children->oversampleBox;

    ASSERT_EQ (box.getNumItems(), 3);
    const char* texts[] = { "Off", "x2", "x4" };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (box.getItemText (i), texts[i]);
        EXPECT_EQ (box.getItemId (i), i + 1);
    }
    EXPECT_EQ (box.getText(), "Off");

    // Index 2 is "x4" with id 3; the parameter stores the index, 2.0.
    box.setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ (rawValue (ParameterIds::oversampleMode), 2.0f);

    hostSets (ParameterIds::oversampleMode, 1.0f);
    pumpMessagesFor (50);
    EXPECT_EQ (box.getText(), "x2");
}

TEST_F (EditorWithProcessor, KnobsFollowAndDriveTheirParameters)
{
    openEditor();

    // initialText is what each slider's formatter gives for its start value: two decimals for
    // drive and output, three for morph, one plus " %" for mix.
    const struct
    {
        const char* id;
        juce::Slider* slider;
        double initial, fromKnob, fromHost;
        const char* initialText;
    } table[] = {
        { ParameterIds::drive, children->driveSlider, 6.0, 12.5, 30.0, "6.00" },
        { ParameterIds::morph, children->morphSlider, 0.5, 0.25, 0.75, "0.500" },
        { ParameterIds::mix, children->mixSlider, 100.0, 40.0, 62.5, "100.0 %" },
        { ParameterIds::output, children->outputSlider, 0.0, -6.0, 3.5, "0.00" },
    };

    for (const auto& row : table)
    {
        auto& slider = *row.slider;
        EXPECT_DOUBLE_EQ (slider.getValue(), row.initial) << row.id;
        EXPECT_EQ (slider.getTextFromValue (slider.getValue()), row.initialText) << row.id;

        slider.setValue (row.fromKnob, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (rawValue (row.id), static_cast<float> (row.fromKnob)) << row.id;

        // fromHost differs from fromKnob, so the slider has to move again to follow the host; it
        // does so through the message loop, hence the pump.
        hostSets (row.id, static_cast<float> (row.fromHost));
        pumpMessagesFor (20);
        EXPECT_NEAR (slider.getValue(), row.fromHost, 1.0e-5) << row.id;
    }

    EXPECT_TRUE (children->mixSlider->getTextFromValue (children->mixSlider->getValue()).endsWith (" %"));
}

TEST_F (EditorWithProcessor, ReopeningBuildsAFreshEditorThatReadsTheCurrentValues)
{
    openEditor();
    EXPECT_EQ (processor.getActiveEditor(), editor.get());
    // Deleting the editor clears the processor's active editor; the next editor is built after the
    // host changes and must read them while it is set up.
    editor.reset();
    EXPECT_EQ (processor.getActiveEditor(), nullptr);

    hostSets (ParameterIds::leftType, 5.0f);
    hostSets (ParameterIds::mix, 25.0f);

    openEditor();
    EXPECT_NE (dynamic_cast<QuorvaneAudioProcessorEditor*> (editor.get()), nullptr);
    EXPECT_EQ (processor.getActiveEditor(), editor.get());
    EXPECT_EQ (litRow (*children->leftLamps), 5);
    EXPECT_DOUBLE_EQ (children->mixSlider->getValue(), 25.0);
}
