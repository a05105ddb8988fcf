#include "HeldMouseButtons.h"

void releaseMouseButtonsHeldIn (juce::Component& editor)
{
    auto* peer = editor.getPeer();
    auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    auto* held = mouse.getComponentUnderMouse();

    if (peer == nullptr || ! mouse.isDragging() || held == nullptr || ! (held == &editor || editor.isParentOf (held)))
        return;

    // As JUCE takes a release from the window system: first the last-known button state, from
    // which every later pointer event starts; left as held, a move in a reopened editor would
    // press whatever control it passes over. Then the event itself, which ends the drag.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
    peer->handleMouseEvent (mouse.getType(), peer->globalToLocal (mouse.getScreenPosition()),
                            juce::ModifierKeys::currentModifiers, mouse.getCurrentPressure(),
                            mouse.getCurrentOrientation(), juce::Time::currentTimeMillis());
}
