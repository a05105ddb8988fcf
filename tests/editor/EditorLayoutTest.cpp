/*
 * Tests the editor's children: their order, texts and styles, their bounds in the fixed 680 by 320
 * window, and how the lower row of three columns shares out extra width. Each test gets a fresh
 * processor and editor from SetUp and reads the children through EditorChildren. Each one asserts
 * complete() first, so a missing or reordered child stops the test before any member is
 * dereferenced.
 */
#include "EditorChildren.h"
#include "GuiTestSupport.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class EditorLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The unique_ptr takes ownership of the new editor and, declared after the processor,
        // destroys it first.
        editor.reset (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
    }

    QuorvaneAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

juce::Rectangle<int> boundsOf (juce::Component* component)
{
    // A null child gives an empty rectangle, so the comparison fails and names the child instead
    // of crashing.
    return component != nullptr ? component->getBounds() : juce::Rectangle<int>();
}
} // namespace

TEST_F (EditorLayout, ChildrenAreAddedBackToFrontWithTheirTexts)
{
    const EditorChildren c (*editor);
    ASSERT_TRUE (c.complete());

    EXPECT_EQ (c.driveLabel->getText(), "Drive (dB)");
    EXPECT_EQ (c.mixLabel->getText(), "Mix");
    EXPECT_EQ (c.outputLabel->getText(), "Output (dB)");
    EXPECT_EQ (c.morphLabel->getText(), "Morph");
    EXPECT_EQ (c.leftLabel->getText(), "Left");
    EXPECT_EQ (c.rightLabel->getText(), "Right");
    EXPECT_EQ (c.oversampleLabel->getText(), "OS");

    // Each failure is streamed with the label's text so the message names the label.
    for (auto* label : { c.driveLabel, c.mixLabel, c.outputLabel, c.morphLabel, c.leftLabel, c.rightLabel })
        EXPECT_EQ (label->getJustificationType(), juce::Justification (juce::Justification::centred))
            << label->getText();
    EXPECT_EQ (c.oversampleLabel->getJustificationType(), juce::Justification (juce::Justification::centredLeft));

    for (auto* slider : { c.driveSlider, c.mixSlider, c.outputSlider, c.morphSlider })
    {
        EXPECT_EQ (slider->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (slider->getTextBoxPosition(), juce::Slider::TextBoxBelow);
        EXPECT_TRUE (slider->isTextBoxEditable());
        EXPECT_EQ (slider->getTextBoxWidth(), 80);
        EXPECT_EQ (slider->getTextBoxHeight(), 24);
    }

    // The logo looks the same idle, hovered and pressed, and says it can be clicked.
    const auto logo = c.logoButton->getNormalImage();
    EXPECT_EQ (logo.getWidth(), 742);
    EXPECT_EQ (logo.getHeight(), 115);
    EXPECT_TRUE (logo.hasAlphaChannel());
    // JUCE's Image equality compares the shared image data, so these checks require the very same
    // image, not just equal pixels.
    EXPECT_EQ (c.logoButton->getOverImage(), logo);
    EXPECT_EQ (c.logoButton->getDownImage(), logo);
    EXPECT_EQ (c.logoButton->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    EXPECT_EQ (c.logoButton->getTooltip(), "About");
    EXPECT_TRUE (c.rightLamps->lampsOnRight);
    EXPECT_FALSE (c.leftLamps->lampsOnRight);
}

TEST_F (EditorLayout, EveryChildHasItsBoundsInTheFixedWindow)
{
    // The window has a fixed size and cannot be resized by the user.
    EXPECT_EQ (editor->getWidth(), 680);
    EXPECT_EQ (editor->getHeight(), 320);
    EXPECT_FALSE (editor->isResizable());

    const EditorChildren c (*editor);
    ASSERT_TRUE (c.complete());

    // The left and right choosers sit at x 16 and 484, each 180 wide. The morph column fills the
    // 288 pixels between them. The three lower columns start 100 apart at 196, 296 and 396. Each
    // slider is inset 10 pixels from its label and is 20 pixels narrower. The logo ends at 670, 10
    // pixels from the right edge.
    const struct
    {
        const char* name;
        juce::Component* child;
        juce::Rectangle<int> bounds;
    } table[] = {
        { "leftLabel", c.leftLabel, { 16, 44, 180, 22 } },
        { "leftLamps", c.leftLamps, { 16, 70, 180, 164 } },
        { "rightLabel", c.rightLabel, { 484, 44, 180, 22 } },
        { "rightLamps", c.rightLamps, { 484, 70, 180, 164 } },
        { "morphLabel", c.morphLabel, { 196, 44, 288, 22 } },
        { "morphSlider", c.morphSlider, { 206, 72, 268, 96 } },
        { "driveLabel", c.driveLabel, { 196, 174, 88, 22 } },
        { "driveSlider", c.driveSlider, { 206, 202, 68, 96 } },
        { "mixLabel", c.mixLabel, { 296, 174, 88, 22 } },
        { "mixSlider", c.mixSlider, { 306, 202, 68, 96 } },
        { "outputLabel", c.outputLabel, { 396, 174, 88, 22 } },
        { "outputSlider", c.outputSlider, { 406, 202, 68, 96 } },
        { "oversampleLabel", c.oversampleLabel, { 16, 280, 24, 24 } },
        { "oversampleBox", c.oversampleBox, { 46, 280, 80, 24 } },
        { "logoButton", c.logoButton, { 550, 277, 120, 33 } },
    };

    for (const auto& row : table)
        EXPECT_EQ (boundsOf (row.child), row.bounds) << row.name;
}

TEST_F (EditorLayout, ThirdLowerColumnTakesTheRemainderOfTheDivision)
{
    const EditorChildren c (*editor);
    ASSERT_TRUE (c.complete());

    // At widths 682 and 681 the extra 2 or 1 pixels go only to the output column: its label grows
    // from 88 to 90 or 89, while the drive and mix columns keep 88 wide at 196 and 296.
    const struct
    {
        int width;
        juce::Rectangle<int> outputLabel, outputSlider;
    } table[] = {
        { 682, { 396, 174, 90, 22 }, { 406, 202, 70, 96 } },
        { 681, { 396, 174, 89, 22 }, { 406, 202, 69, 96 } },
        { 680, { 396, 174, 88, 22 }, { 406, 202, 68, 96 } },
    };

    for (const auto& row : table)
    {
        // The height stays at 320, so only the width changes between rows.
        editor->setSize (row.width, 320);
        EXPECT_EQ (boundsOf (c.driveLabel), juce::Rectangle<int> (196, 174, 88, 22)) << row.width;
        EXPECT_EQ (boundsOf (c.mixLabel), juce::Rectangle<int> (296, 174, 88, 22)) << row.width;
        EXPECT_EQ (boundsOf (c.outputLabel), row.outputLabel) << row.width;
        EXPECT_EQ (boundsOf (c.outputSlider), row.outputSlider) << row.width;
        // The logo stays 130 pixels in from the right edge: 680 − 130 = 550, so at 120 wide it
        // ends 10 pixels short of the edge at every width.
        EXPECT_EQ (boundsOf (c.logoButton), juce::Rectangle<int> (row.width - 130, 277, 120, 33)) << row.width;
    }
}
