/*
 * Tests the LampChoice list by painting it over black and reading pixels: each 24-unit row has a
 * round lamp 14 units in from one side and a text, the selected row's lamp is lit, and a hovered
 * row is shaded. LampPainting runs each painting check twice, once with the lamps on the left and
 * once on the right. LampBehaviour replays short scripts of presses, moves, exits, selections and
 * item changes, then compares the handler calls, the repaint count from a RepaintCounter and the
 * lit and shaded rows with a BehaviourCase.
 */
#include "LampChoice.h"
#include "GuiTestSupport.h"
#include "ParameterIds.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
constexpr int rowHeight = 24;
constexpr int listWidth = 180;

// Cycles through the curve names with i modulo their count, so any count of rows gets a text; 0
// gives an empty list.
juce::StringArray curveTexts (int count)
{
    const auto all = saturationCurveNames();
    juce::StringArray texts;

    for (int i = 0; i < count; ++i)
        texts.add (all[i % all.size()]);

    return texts;
}

int lampCentreX (bool lampsOnRight)
{
    // 14 from the left edge, or 14 from the right: 166 in a list 180 wide.
    return lampsOnRight ? listWidth - 14 : 14;
}

// A lamp is lit when the pixel just below and right of its centre is bright: only the
// dot covers it.
std::vector<int> litRows (const juce::Image& image, int numRows, bool lampsOnRight)
{
    std::vector<int> rows;

    // Stops at numRows or at the image bottom, whichever comes first, and unlike litRow it returns
    // every lit row.
    for (int row = 0; row < numRows && row * rowHeight + 12 < image.getHeight(); ++row)
        if (brightness (image, lampCentreX (lampsOnRight), row * rowHeight + 12) > 128)
            rows.push_back (row);

    return rows;
}

// The shade covers the whole row; its top-left corner is clear of ring, glow and text.
int shadedRow (const juce::Image& image, int numRows)
{
    // The first shaded row wins; -1 means none.
    for (int row = 0; row < numRows && row * rowHeight + 1 < image.getHeight(); ++row)
        if (brightness (image, 2, row * rowHeight + 1) > 0)
            return row;

    return -1;
}

// Bounding box of every pixel brighter than the threshold in the area, or no value when there is
// none.
std::optional<juce::Rectangle<int>> inkBounds (const juce::Image& image, juce::Rectangle<int> area, int threshold = 40)
{
    std::optional<juce::Rectangle<int>> bounds;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (brightness (image, x, y) > threshold)
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                bounds = bounds ? bounds->getUnion (pixel) : pixel;
            }

    return bounds;
}

int maxBrightness (const juce::Image& image, juce::Rectangle<int> area)
{
    int result = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            result = std::max (result, brightness (image, x, y));

    return result;
}

int alphaByte (float alpha)
{
    // White over black at a float alpha gives a grey equal to this byte: 0.35 gives 89.
    return juce::Colours::white.withAlpha (alpha).getAlpha();
}

// White at the given alpha byte over what is already there.
int over (int below, int alpha)
{
    // Integer arithmetic as in the checks: dot 217 under glow 31 gives 217 + 38 * 31 / 255 = 221.
    return below + (255 - below) * alpha / 255;
}
} // namespace

class LampPainting : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // Seven rows fill exactly 168 units, and row 2 is selected so its lamp is lit.
        lamps.setItems (curveTexts (7));
        lamps.lampsOnRight = GetParam();
        lamps.setBounds (0, 0, listWidth, 7 * rowHeight);
        lamps.setSelectedIndex (2);
    }

    LampChoice lamps;
};

TEST_P (LampPainting, RingDotAndGlowShareTheLampCentreWithTheirAlphas)
{
    const auto image = renderOnBlack (lamps);
    const auto cx = lampCentreX (GetParam());

    // Row 0 is unlit: only the 1-unit ring, radius 6, at alpha 0.35. Summed across its
    // stroke, a ring pixel column gives the stroke's full alpha.
    EXPECT_NEAR (brightnessSum (image, { cx, 2, 1, 7 }), alphaByte (0.35f), 4) << "top of the ring";
    // The ring has radius 6 around y 12, so its top stroke falls in rows 2 to 8 and its bottom
    // stroke in rows 17 to 23.
    EXPECT_NEAR (brightnessSum (image, { cx, 17, 1, 7 }), alphaByte (0.35f), 4) << "bottom of the ring";
    // Spans cx - 10 to cx - 4 and cx + 3 to cx + 9 cross the left and right strokes.
    EXPECT_NEAR (brightnessSum (image, { cx - 10, 12, 7, 1 }), alphaByte (0.35f), 4) << "left of the ring";
    EXPECT_NEAR (brightnessSum (image, { cx + 3, 12, 7, 1 }), alphaByte (0.35f), 4) << "right of the ring";
    EXPECT_EQ (brightness (image, cx, 12), 0) << "an unlit lamp has no dot";

    // Row 2 is lit: the dot at 0.85 under the glow at 0.12, the glow alone out to radius 9.
    const auto top = 2 * rowHeight;
    EXPECT_NEAR (brightness (image, cx, top + 12), over (alphaByte (0.85f), alphaByte (0.12f)), 2) << "dot";
    EXPECT_NEAR (brightness (image, cx - 1, top + 10), over (alphaByte (0.85f), alphaByte (0.12f)), 2) << "dot";
    // 8 above the centre lies outside the ring but inside the glow's radius of 9.
    EXPECT_NEAR (brightness (image, cx, top + 4), alphaByte (0.12f), 2) << "glow above the ring";
    EXPECT_NEAR (brightness (image, cx, top + 19), alphaByte (0.12f), 2) << "glow below the ring";
    // 11 above the centre is past the glow's edge.
    EXPECT_EQ (brightness (image, cx, top + 1), 0) << "nothing beyond the glow";

    EXPECT_EQ (litRows (image, 7, GetParam()), std::vector<int> { 2 });
    EXPECT_EQ (shadedRow (image, 7), -1);

    // The other edge stays empty.
    const auto otherX = lampCentreX (! GetParam());
    // An 18-wide strip around where the lamps would be on the other side, over all rows.
    EXPECT_EQ (brightnessSum (image, { otherX - 9, 0, 18, 7 * rowHeight }), 0);
}

TEST_P (LampPainting, TextsStartAfterTheLampOrEndBeforeItInTheirAlphas)
{
    const auto image = renderOnBlack (lamps);

    for (int row = 0; row < 7; ++row)
    {
        // x 24 to 156 leaves out both lamp columns, so only text ink is seen.
        const auto ink = inkBounds (image, { 24, row * rowHeight, listWidth - 48, rowHeight });
        ASSERT_TRUE (ink.has_value()) << "row " << row;

        if (GetParam())
        {
            // With lamps on the right the text ends between 147 and 150; on the left it starts
            // between 30 and 32.
            EXPECT_LE (ink->getRight(), 150) << "row " << row;
            EXPECT_GE (ink->getRight(), 147) << "row " << row;
        }
        else
        {
            EXPECT_GE (ink->getX(), 30) << "row " << row;
            EXPECT_LE (ink->getX(), 32) << "row " << row;
        }

        // The selected row's text is drawn at 0.95 and the others at 0.7; anti-aliased glyphs may
        // fall short of that, hence the 12-step margin below.
        const auto expectedAlpha = alphaByte (row == 2 ? 0.95f : 0.7f);
        const auto brightest = maxBrightness (image, { 24, row * rowHeight, listWidth - 48, rowHeight });
        EXPECT_LE (brightest, expectedAlpha) << "row " << row;
        EXPECT_GE (brightest, expectedAlpha - 12) << "row " << row;
    }
}

TEST_P (LampPainting, HoveredRowIsShadedAcrossTheWholeRow)
{
    // y 101 lies in row 4, which spans 96 to 119.
    lamps.mouseMove (mouseEventAt (lamps, { 90.0f, 4 * rowHeight + 5.0f }));
    const auto image = renderOnBlack (lamps);

    const auto top = 4 * rowHeight;
    const auto shade = alphaByte (0.06f);
    // The shade is exactly 0.06's byte at the row's corners and zero one unit above and below it.
    EXPECT_EQ (brightness (image, 0, top), shade);
    EXPECT_EQ (brightness (image, 2, top + 1), shade);
    EXPECT_EQ (brightness (image, listWidth - 1, top + rowHeight - 1), shade);
    EXPECT_EQ (brightness (image, 0, top - 1), 0);
    EXPECT_EQ (brightness (image, 0, top + rowHeight), 0);
    EXPECT_EQ (shadedRow (image, 7), 4);
}

INSTANTIATE_TEST_SUITE_P (LampSide,
                          LampPainting,
                          ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& side)
                          { return std::string (side.param ? "LampsOnRight" : "LampsOnLeft"); });

TEST (LampPainting, TextTooWideForItsBoxEndsInAnEllipsis)
{
    LampChoice lamps;
    lamps.setItems ({ "a curve whose name is much too long for its row" });
    lamps.setBounds (0, 0, listWidth, rowHeight);
    const auto image = renderOnBlack (lamps);

    const auto ink = inkBounds (image, { 24, 0, listWidth - 24, rowHeight });
    ASSERT_TRUE (ink.has_value());
    // listWidth - 8 leaves the text's right edge at 172 or less.
    EXPECT_LE (ink->getRight(), listWidth - 8) << "the text stays in its box";

    // The last few columns hold only the low dots of the ellipsis, not a cut letter.
    const auto tail = inkBounds (image, { ink->getRight() - 6, 0, 6, rowHeight });
    ASSERT_TRUE (tail.has_value());
    EXPECT_LE (tail->getHeight(), 3);
    EXPECT_GT (tail->getY(), rowHeight / 2);
}

namespace
{
// One scripted action: y is read by press and move, value by select (an index) and setItems (an
// item count).
struct Step
{
    enum class Kind
    {
        press,
        move,
        exit,
        select,
        setItems
    };

    Kind kind;
    float y = 0.0f;
    int value = 0;
    juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier;
};

Step press (float y)
{
    return { Step::Kind::press, y };
}

Step pressWith (float y, juce::ModifierKeys modifiers)
{
    return { Step::Kind::press, y, 0, modifiers };
}

Step move (float y)
{
    return { Step::Kind::move, y };
}

Step leave()
{
    return { Step::Kind::exit };
}

Step select (int index)
{
    return { Step::Kind::select, 0.0f, index };
}

Step itemCount (int count)
{
    return { Step::Kind::setItems, 0.0f, count };
}

// Expected result: the lit rows, the shaded row or -1, every row the change handler received and
// the repaint requests counted. A press at 23.9 lights row 0 and one at 24.0 row 1, and presses
// from 168 on fall below the seventh row.
struct BehaviourCase
{
    const char* name;
    std::vector<Step> steps;
    std::vector<int> litRows;
    int shadedRow;
    std::vector<int> handlerCalls;
    int repaints;
    bool withHandler = true;
};

std::ostream& operator<< (std::ostream& os, const BehaviourCase& c)
{
    return os << c.name;
}

const auto rightButton = juce::ModifierKeys::rightButtonModifier;
const auto middleButton = juce::ModifierKeys::middleButtonModifier;

// A seven-row list, 200 units tall, so that there is room below its rows.
const BehaviourCase behaviourCases[] = {
    { "PressAt23_9LightsRow0", { select (3), press (23.9f) }, { 0 }, -1, { 0 }, 2 },
    { "PressAt24_0LightsRow1", { press (24.0f) }, { 1 }, -1, { 1 }, 1 },
    { "PressAt167_9LightsRow6", { press (167.9f) }, { 6 }, -1, { 6 }, 1 },
    { "PressBelowTheRowsIsIgnored", { select (3), press (168.0f), press (199.0f) }, { 3 }, -1, {}, 1 },
    { "RightPressSelectsAndReports", { pressWith (50.0f, rightButton) }, { 2 }, -1, { 2 }, 1 },
    { "MiddlePressSelectsAndReports", { pressWith (50.0f, middleButton) }, { 2 }, -1, { 2 }, 1 },
    { "PressingTheLitRowReportsItAgain", { select (4), press (100.0f), press (110.0f) }, { 4 }, -1, { 4, 4 }, 3 },
    { "PressWithoutHandlerStillSelects", { press (130.0f) }, { 5 }, -1, {}, 1, false },
    { "PressLeavesTheShadedRow", { move (30.0f), press (60.0f) }, { 2 }, 1, { 2 }, 2 },
    { "SelectingNegativeGivesRow0", { select (5), select (-3) }, { 0 }, -1, {}, 2 },
    { "SelectingPastTheEndGivesTheLastRow", { select (9) }, { 6 }, -1, {}, 1 },
    { "SelectingTheSameRowRepaintsAgain", { select (2), select (2) }, { 2 }, -1, {}, 2 },
    { "SelectingOnAnEmptyListStoresRow0", { itemCount (0), select (4), itemCount (7) }, { 0 }, -1, {}, 3 },
    { "EmptyListIgnoresPresses", { itemCount (0), press (10.0f), itemCount (7) }, { 0 }, -1, {}, 2 },
    { "ShrinkingTheItemsLeavesNoLampLit", { select (5), itemCount (3) }, {}, -1, {}, 2 },
    { "SelectingAfterShrinkingLightsAgain", { select (5), itemCount (3), select (5) }, { 2 }, -1, {}, 3 },
    { "MovingWithinOneRowRepaintsOnce", { move (30.0f), move (40.0f), move (47.9f) }, { 0 }, 1, {}, 1 },
    { "MovingToAnotherRowRepaintsAgain", { move (30.0f), move (60.0f) }, { 0 }, 2, {}, 2 },
    { "MovingBelowTheRowsClearsTheShade", { move (30.0f), move (180.0f), move (190.0f) }, { 0 }, -1, {}, 2 },
    { "LeavingRepaintsEvenWithNothingShaded", { leave() }, { 0 }, -1, {}, 1 },
    { "LeavingClearsTheShade", { move (30.0f), leave() }, { 0 }, -1, {}, 2 },
};

void run (LampChoice& lamps, const Step& step)
{
    // Presses and moves use x 40; presses carry the step's buttons, moves and exit carry none, and
    // exit's y -1 lies above the list.
    switch (step.kind)
    {
        case Step::Kind::press: lamps.mouseDown (mouseEventAt (lamps, { 40.0f, step.y }, step.modifiers)); break;
        case Step::Kind::move: lamps.mouseMove (mouseEventAt (lamps, { 40.0f, step.y }, {})); break;
        case Step::Kind::exit: lamps.mouseExit (mouseEventAt (lamps, { 40.0f, -1.0f }, {})); break;
        case Step::Kind::select: lamps.setSelectedIndex (step.value); break;
        case Step::Kind::setItems: lamps.setItems (curveTexts (step.value)); break;
    }
}
} // namespace

class LampBehaviour : public ::testing::TestWithParam<BehaviourCase>
{
};

TEST_P (LampBehaviour, MouseAndSetterStepsGiveTheLitRowShadeCallsAndRepaints)
{
    const auto& c = GetParam();

    LampChoice lamps;
    lamps.setItems (curveTexts (7));
    // 200 tall leaves room below the 168 units of rows; visible, so repaint requests reach the
    // counter.
    lamps.setBounds (0, 0, listWidth, 200);
    lamps.setVisible (true);

    std::vector<int> calls;
    if (c.withHandler)
        lamps.setOnChange ([&calls] (int row) { calls.push_back (row); });

    // Installed after setup, so setItems and setBounds above are not counted.
    auto& repaints = countRepaints (lamps);

    int rows = 7;
    for (const auto& step : c.steps)
    {
        run (lamps, step);

        // Tracks the current item count so the pixel checks read only rows that exist.
        if (step.kind == Step::Kind::setItems)
            rows = step.value;
    }

    EXPECT_EQ (repaints.count, c.repaints);
    EXPECT_EQ (calls, c.handlerCalls);

    const auto image = renderOnBlack (lamps);
    EXPECT_EQ (litRows (image, rows, false), c.litRows);
    EXPECT_EQ (shadedRow (image, rows), c.shadedRow);
}

INSTANTIATE_TEST_SUITE_P (Steps,
                          LampBehaviour,
                          ::testing::ValuesIn (behaviourCases),
                          [] (const ::testing::TestParamInfo<BehaviourCase>& c) { return std::string (c.param.name); });
