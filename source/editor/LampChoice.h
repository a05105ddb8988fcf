#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A list of texts, one 24-unit row each, with a lamp beside every text and exactly one lamp
// lit. A click lights its row and reports it; the owner sets the lit row to follow outside
// changes. The list knows nothing of what its rows stand for.
class LampChoice : public juce::Component
{
public:
    LampChoice() = default;
    ~LampChoice() override = default;

    // Keeps the lit and the shaded row as they are: an index past the new rows lights or
    // shades nothing until it is set again.
    void setItems (juce::StringArray newItems);

    // Clamps the index to the rows (0 with no rows) and repaints; never calls the handler.
    void setSelectedIndex (int index);

    // Called with the clicked row, after the list has lit it.
    void setOnChange (std::function<void (int)> handler);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    int rowAt (const juce::MouseEvent& e) const;

    juce::StringArray items;
    int selectedIndex = 0;
    int hoverIndex = -1;
    std::function<void (int)> onChange;

public:
    // Mirrors the list: lamps at the right edge, texts justified right. Read only while
    // painting, so the owner repaints after changing it.
    bool lampsOnRight = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LampChoice)
};
