/*
 * Builds X11 button, motion and key events by hand and sends them with XSendEvent over a display
 * connection opened from the DISPLAY environment variable. Every event goes to the window that
 * windowUnderPointer finds at the last pointer position, with coordinates relative to that window,
 * and carries a timestamp from a counter that only grows. press, moveTo and dragTo set the pointer
 * position first; release and keys reuse the position already set.
 */
#include "ViewInput.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <utility>

namespace vst3host
{
namespace
{
// A press comes a second after the event before it, so that no two presses make a double
// click; any other event comes 10 ms after the one before, so that no click is a long press.
constexpr unsigned long beforePress = 1000;
constexpr unsigned long beforeOtherEvents = 10;
} // namespace

ViewInput::ViewInput (unsigned long hostWindow) : display (XOpenDisplay (nullptr)), host (hostWindow)
{
}

ViewInput::~ViewInput()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

unsigned long ViewInput::windowUnderPointer (int& windowX, int& windowY) const
{
    Window window = host;
    windowX = pointerX;
    windowY = pointerY;

    for (;;)
    {
        // Translated into the window itself, a point names the mapped child window it lies in.
        Window child = 0;
        int x = 0;
        int y = 0;

        // Descends one level per pass: if the host window holds a child at (100, 20) and the
        // pointer is at (120, 40), the point becomes (20, 20) in the child and the search goes on
        // there until no child contains it.
        if (XTranslateCoordinates (display, window, window, windowX, windowY, &x, &y, &child) == 0 || child == 0)
            return window;

        Window below = 0;
        XTranslateCoordinates (display, window, child, windowX, windowY, &windowX, &windowY, &below);
        window = child;
    }
}

void ViewInput::sendButton (int type, unsigned int state)
{
    XEvent event {};
    auto& button = event.xbutton;
    button.type = type;
    button.display = display;
    button.window = windowUnderPointer (button.x, button.y);
    button.root = DefaultRootWindow (display);
    // The counter moves before each event: starting from 1000, a click's press is stamped 2000,
    // its release 2010, and the next press 3010.
    button.time = time += type == ButtonPress ? beforePress : beforeOtherEvents;
    button.x_root = pointerX;
    button.y_root = pointerY;
    // A release carries Button1Mask because X reports in state the buttons as they were before the
    // event.
    button.state = state;
    button.button = Button1;
    button.same_screen = True;

    XSendEvent (display, button.window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    // Flushed at once so the event reaches the server without waiting for a later Xlib call.
    XFlush (display);
}

void ViewInput::press (int x, int y)
{
    pointerX = x;
    pointerY = y;
    sendButton (ButtonPress, 0);
}

void ViewInput::sendMotion (int x, int y, unsigned int state)
{
    pointerX = x;
    pointerY = y;

    XEvent event {};
    auto& motion = event.xmotion;
    motion.type = MotionNotify;
    motion.display = display;
    motion.window = windowUnderPointer (motion.x, motion.y);
    motion.root = DefaultRootWindow (display);
    motion.time = time += beforeOtherEvents;
    motion.x_root = pointerX;
    motion.y_root = pointerY;
    motion.state = state;
    motion.is_hint = NotifyNormal;
    motion.same_screen = True;

    XSendEvent (display, motion.window, False, PointerMotionMask | ButtonMotionMask, &event);
    XFlush (display);
}

void ViewInput::moveTo (int x, int y)
{
    sendMotion (x, y, 0);
}

void ViewInput::dragTo (int x, int y)
{
    // Button1Mask in the state makes this motion a drag with the left button held.
    sendMotion (x, y, Button1Mask);
}

void ViewInput::release()
{
    sendButton (ButtonRelease, Button1Mask);
}

void ViewInput::click (int x, int y)
{
    press (x, y);
    release();
}

void ViewInput::sendKey (unsigned long keySymbol)
{
    XEvent event {};
    auto& key = event.xkey;
    key.display = display;
    key.window = windowUnderPointer (key.x, key.y);
    key.root = DefaultRootWindow (display);
    key.x_root = pointerX;
    key.y_root = pointerY;
    key.keycode = XKeysymToKeycode (display, keySymbol);
    key.same_screen = True;

    // The same event goes out twice, as press and then release, 10 ms apart; state stays zero, so
    // no modifier applies.
    for (const auto& [type, mask] : { std::pair { KeyPress, KeyPressMask }, std::pair { KeyRelease, KeyReleaseMask } })
    {
        key.type = type;
        key.time = time += beforeOtherEvents;
        XSendEvent (display, key.window, False, mask, &event);
    }

    XFlush (display);
}

void ViewInput::typeAndReturn (const std::string& text)
{
    // The key symbols of these characters are their ASCII codes.
    for (const auto character : text)
        sendKey (static_cast<unsigned char> (character));

    sendKey (XK_Return);
}
} // namespace vst3host
