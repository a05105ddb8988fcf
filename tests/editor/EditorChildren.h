/*
 * Gives tests typed access to the editor's children by their place in the child list. Each member
 * is the child at a fixed index cast with dynamic_cast, so it is null when that place is empty or
 * holds another type. complete() must pass before any member is used. It also requires exactly
 * fifteen children, so adding or removing a child fails it even when the first fifteen still
 * match.
 */
#pragma once

#include "LampChoice.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>

// The editor's fifteen children, found by their place in the child list (back to front),
// which is part of the editor's contract with its own painting and hit testing.
struct EditorChildren
{
    explicit EditorChildren (juce::Component& editor)
        : logoButton (child<juce::ImageButton> (editor, 0)),
          driveSlider (child<juce::Slider> (editor, 1)),
          driveLabel (child<juce::Label> (editor, 2)),
          mixSlider (child<juce::Slider> (editor, 3)),
          mixLabel (child<juce::Label> (editor, 4)),
          outputSlider (child<juce::Slider> (editor, 5)),
          outputLabel (child<juce::Label> (editor, 6)),
          morphSlider (child<juce::Slider> (editor, 7)),
          morphLabel (child<juce::Label> (editor, 8)),
          leftLabel (child<juce::Label> (editor, 9)),
          rightLabel (child<juce::Label> (editor, 10)),
          leftLamps (child<LampChoice> (editor, 11)),
          rightLamps (child<LampChoice> (editor, 12)),
          oversampleLabel (child<juce::Label> (editor, 13)),
          oversampleBox (child<juce::ComboBox> (editor, 14)),
          count (editor.getNumChildComponents())
    {
    }

    bool complete() const
    {
        // The pointers are gathered as const void* so that one null check covers members of
        // different types.
        const std::array<const void*, 15> all {
            logoButton, driveSlider, driveLabel, mixSlider, mixLabel,   outputSlider,    outputLabel,  morphSlider,
            morphLabel, leftLabel,   rightLabel, leftLamps, rightLamps, oversampleLabel, oversampleBox
        };
        return count == 15 && std::all_of (all.begin(), all.end(), [] (auto* c) { return c != nullptr; });
    }

    juce::ImageButton* logoButton;
    juce::Slider* driveSlider;
    juce::Label* driveLabel;
    juce::Slider* mixSlider;
    juce::Label* mixLabel;
    juce::Slider* outputSlider;
    juce::Label* outputLabel;
    juce::Slider* morphSlider;
    juce::Label* morphLabel;
    juce::Label* leftLabel;
    juce::Label* rightLabel;
    LampChoice* leftLamps;
    LampChoice* rightLamps;
    juce::Label* oversampleLabel;
    juce::ComboBox* oversampleBox;
    // Read once at construction, so children added or removed later are not reflected.
    int count;

private:
    template <typename Type>
    static Type* child (juce::Component& editor, int index)
    {
        // getChildComponent gives null for an index outside the list, and a dynamic_cast of null
        // is null, so a short list yields null members rather than a crash.
        return dynamic_cast<Type*> (editor.getChildComponent (index));
    }
};
