/*
 * Implements the shared editor-test helpers. A global test environment brings JUCE's GUI up once
 * for the whole run; the pump helpers run its message queue by hand on the test thread, which
 * needs that initialiser alive. The image helpers paint a component over black and read its red
 * channel, and RepaintCounter, installed as a component's cached image, counts repaint requests.
 */
#include "GuiTestSupport.h"

#include "DesktopAtoms.h"

#include <gtest/gtest.h>

#include <memory>

// JUCE's own message pump for one message. JUCE keeps its public pump-for-a-while call
// behind modal loops, which the plug-in does not enable, so the tests reach for this one.
namespace juce::detail
{
// Returns false when it dispatched nothing, which the pump below uses to decide whether to sleep.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce::detail

namespace
{
class JuceGuiEnvironment : public ::testing::Environment
{
public:
    // DesktopAtoms is made before the GUI initialiser and destroyed after it, in reverse order in
    // TearDown.
    void SetUp() override
    {
        atoms = std::make_unique<DesktopAtoms>();
        initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        initialiser.reset();
        atoms.reset();
    }

private:
    std::unique_ptr<DesktopAtoms> atoms;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};

// gtest takes ownership of the environment; registering it from a static initialiser makes it run
// before any test with no code in main.
[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment (new JuceGuiEnvironment);
} // namespace

bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    // The condition is tested before any message is handled, so one that already holds returns
    // true at once, even with a timeout of 0.
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        // One message per pass; an empty queue sleeps 1 ms instead of spinning.
        if (! juce::detail::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}

void pumpMessagesFor (int milliseconds)
{
    // A condition that never holds makes this run until the time is up.
    pumpMessagesUntil ([] { return false; }, milliseconds);
}

juce::Image renderOnBlack (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    // false honours the component's own alpha; the component need not be on screen to be painted.
    component.paintEntireComponent (g, false);
    return image;
}

int brightness (const juce::Image& image, int x, int y)
{
    // Everything is grey over opaque black, so red equals the grey level.
    return image.getPixelAt (x, y).getRed();
}

int brightnessSum (const juce::Image& image, juce::Rectangle<int> area)
{
    int sum = 0;

    // Right and bottom edges are exclusive: { cx, 2, 1, 7 } sums rows 2 to 8 of one column.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            sum += brightness (image, x, y);

    return sum;
}

juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys modifiers)
{
    const auto now = juce::Time::getCurrentTime();
    // Both positions and both times are the same, the click count is 1 and nothing is dragged; the
    // target is both the event and the origin component, so the position is in its own
    // coordinates.
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             modifiers,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             position,
             now,
             1,
             false };
}

void RepaintCounter::paint (juce::Graphics&)
{
}

// Whole-component and area requests each count once.
bool RepaintCounter::invalidateAll()
{
    ++count;
    return false;
}

bool RepaintCounter::invalidate (const juce::Rectangle<int>&)
{
    ++count;
    return false;
}

void RepaintCounter::releaseResources()
{
}

RepaintCounter& countRepaints (juce::Component& component)
{
    auto* counter = new RepaintCounter();
    // The component takes ownership; installing may itself request a repaint, so the count is
    // zeroed afterwards.
    component.setCachedComponentImage (counter);
    counter->count = 0;
    return *counter;
}
