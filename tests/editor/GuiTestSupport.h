#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Shared by the editor tests. A global test environment (GuiTestSupport.cpp) keeps JUCE's
// message manager and desktop alive for the whole test run.

// Runs the message loop until the condition holds or the time is up; true if it held.
bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMs);

// Runs the message loop for the given time.
void pumpMessagesFor (int milliseconds);

// The component painted alone (children included) over opaque black, at scale 1.
juce::Image renderOnBlack (juce::Component& component);

// Brightness of one pixel (the red channel; everything the editor draws is grey).
int brightness (const juce::Image& image, int x, int y);

// Sum of brightness over a rectangle.
int brightnessSum (const juce::Image& image, juce::Rectangle<int> area);

// A synthetic mouse event on the component at (x, y) in its own coordinates.
juce::MouseEvent mouseEventAt (juce::Component& component,
                               juce::Point<float> position,
                               juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier);

// Counts a component's repaint requests: JUCE hands every repaint of a visible component
// to its cached image first. The component owns the counter once it is installed.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    int count = 0;

    void paint (juce::Graphics&) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>&) override;
    void releaseResources() override;
};

// Installs a fresh counter on the (visible) component and returns it at zero.
RepaintCounter& countRepaints (juce::Component& component);
