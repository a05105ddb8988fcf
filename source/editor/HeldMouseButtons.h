#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A host may close the editor while the user still holds the mouse button on one of its
// controls, and the release then comes to no window of the plug-in. Left alone, a knob's drag
// ends only as the knob is destroyed, after its attachment has stopped listening, so that the
// host never hears its gesture end; and JUCE goes on taking the button for held, so that the
// first press in a reopened editor counts as part of the old drag and reaches no control.
// Called as the editor closes, this releases the button where the pointer last was, as if the
// user had let go there, while the controls and their attachments still listen.
void releaseMouseButtonsHeldIn (juce::Component& editor);
