#pragma once

#include <string>

// Xlib's macros clash with other headers, so only its display type is named here.
struct _XDisplay;

namespace vst3host
{
// A user's left mouse button and keys on a plug-in view embedded in a host window, sent from
// a connection of their own to the innermost window under the pointer, where the X server
// would deliver them. Positions are in the host window's coordinates.
class ViewInput
{
public:
    explicit ViewInput (unsigned long hostWindow);
    ~ViewInput();

    ViewInput (const ViewInput&) = delete;
    ViewInput& operator= (const ViewInput&) = delete;

    void moveTo (int x, int y);
    void press (int x, int y);
    void dragTo (int x, int y);
    void release();

    // A press and a release where the pointer is.
    void click (int x, int y);

    // Each character (lower-case letters, digits, '-', '.') pressed and released, then Return.
    void typeAndReturn (const std::string& text);

private:
    void sendButton (int type, unsigned int state);
    void sendMotion (int x, int y, unsigned int state);
    void sendKey (unsigned long keySymbol);
    unsigned long windowUnderPointer (int& windowX, int& windowY) const;

    _XDisplay* display = nullptr;
    unsigned long host = 0;
    int pointerX = 0;
    int pointerY = 0;
    unsigned long time = 1000;
};
} // namespace vst3host
