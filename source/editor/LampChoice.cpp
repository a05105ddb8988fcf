/*
 * Draws a column of 24-unit rows, each with a ring lamp and a text, and turns mouse input into row
 * indices. rowAt is the one mapping from pointer position to row, shared by hover tracking and
 * clicks. The lit row lives in selectedIndex, which setSelectedIndex keeps clamped and which a
 * click sets before it calls the owner's handler. The shaded row lives in hoverIndex, -1 when
 * none. paint reads both, along with lampsOnRight, on every repaint, so each setter and each mouse
 * change that alters them asks for one.
 */
#include "LampChoice.h"

namespace
{
constexpr int rowHeight = 24;
constexpr float fontHeight = 14.0f;

constexpr int ringSize = 12;
constexpr int dotSize = 8;
constexpr int glowSize = 18;
constexpr int lampCentreInset = 14;
constexpr int textInset = 30;
constexpr int textMargin = 8;

constexpr float hoverAlpha = 0.06f;
constexpr float ringAlpha = 0.35f;
constexpr float dotAlpha = 0.85f;
constexpr float glowAlpha = 0.12f;
constexpr float selectedTextAlpha = 0.95f;
constexpr float textAlpha = 0.7f;
} // namespace

void LampChoice::setItems (juce::StringArray newItems)
{
    items = std::move (newItems);
    repaint();
}

void LampChoice::setSelectedIndex (int index)
{
    // With 7 rows, an index of 9 becomes 6 and -2 becomes 0; with no rows, the upper limit is also
    // 0, so the index is always 0.
    selectedIndex = juce::jlimit (0, juce::jmax (0, items.size() - 1), index);
    repaint();
}

void LampChoice::setOnChange (std::function<void (int)> handler)
{
    onChange = std::move (handler);
}

int LampChoice::rowAt (const juce::MouseEvent& e) const
{
    // The pointer's height is cut down to whole rows: a pointer at y = 50 falls in row 2, which
    // covers 48 to 71.
    const auto row = static_cast<int> (e.position.y / static_cast<float> (rowHeight));
    // Any row past the last text, such as the empty space below the list, counts as no row.
    return juce::isPositiveAndBelow (row, items.size()) ? row : -1;
}

void LampChoice::mouseMove (const juce::MouseEvent& e)
{
    const auto row = rowAt (e);

    // Repaints only when the shaded row changes, not on every pixel of movement inside one row.
    if (row != hoverIndex)
    {
        hoverIndex = row;
        repaint();
    }
}

void LampChoice::mouseExit (const juce::MouseEvent&)
{
    // Clears the shading when the pointer leaves, since no further move will arrive to do it.
    hoverIndex = -1;
    repaint();
}

void LampChoice::mouseDown (const juce::MouseEvent& e)
{
    const auto row = rowAt (e);

    // Clicks that fall on no row change nothing and are not reported.
    if (row < 0)
        return;

    // No test for a change: pressing the lit row reports it again, so the owner can
    // re-assert its value.
    setSelectedIndex (row);

    // The handler is optional; without one, a click still lights its row.
    if (onChange)
        onChange (row);
}

// Each row is drawn in this order: the hover shade, the ring, the dot and glow when lit, and then
// the text on top.
void LampChoice::paint (juce::Graphics& g)
{
    g.setFont (fontHeight);

    const auto w = getWidth();
    // The lamp is centred 14 units in from the chosen edge. For a 180-wide mirrored list, the
    // centre is at 166, the ring starts at 160, the dot at 162 and the glow at 157.
    const auto lampCentreX = lampsOnRight ? w - lampCentreInset : lampCentreInset;
    const auto ringX = lampCentreX - ringSize / 2;
    const auto dotX = lampCentreX - dotSize / 2;
    const auto glowX = lampCentreX - glowSize / 2;
    // The text box is equally wide in both layouts. With w = 180, it spans 30 to 172 normally and
    // 8 to 150 when mirrored, so it always ends 30 units short of the lamp's edge.
    const auto textX = lampsOnRight ? textMargin : textInset;
    const auto textWidth = w - textInset - textMargin;
    const auto justification = lampsOnRight ? juce::Justification::centredRight : juce::Justification::centredLeft;

    for (int i = 0; i < items.size(); ++i)
    {
        // Row i starts at i * 24 and its lamp sits at the middle, 12 units lower, which matches
        // rowAt's mapping of clicks.
        const auto top = i * rowHeight;
        const auto lampCentreY = top + rowHeight / 2;

        if (i == hoverIndex)
        {
            g.setColour (juce::Colours::white.withAlpha (hoverAlpha));
            g.fillRect (juce::Rectangle<int> (0, top, w, rowHeight));
        }

        g.setColour (juce::Colours::white.withAlpha (ringAlpha));
        g.drawEllipse (static_cast<float> (ringX), static_cast<float> (lampCentreY - ringSize / 2),
                       static_cast<float> (ringSize), static_cast<float> (ringSize), 1.0f);

        if (i == selectedIndex)
        {
            g.setColour (juce::Colours::white.withAlpha (dotAlpha));
            g.fillEllipse (static_cast<float> (dotX), static_cast<float> (lampCentreY - dotSize / 2),
                           static_cast<float> (dotSize), static_cast<float> (dotSize));

            // The glow is larger than the dot and drawn over it at low alpha, giving a faint halo
            // around the lit lamp.
            g.setColour (juce::Colours::white.withAlpha (glowAlpha));
            g.fillEllipse (static_cast<float> (glowX), static_cast<float> (lampCentreY - glowSize / 2),
                           static_cast<float> (glowSize), static_cast<float> (glowSize));
        }

        g.setColour (juce::Colours::white.withAlpha (i == selectedIndex ? selectedTextAlpha : textAlpha));
        // The final true shortens text that does not fit with an ellipsis instead of letting it
        // spill into the lamp.
        g.drawText (items[i], textX, top, textWidth, rowHeight, justification, true);
    }
}
