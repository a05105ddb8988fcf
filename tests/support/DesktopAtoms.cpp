/*
 * Opens a connection to the default X display and interns each window-manager atom so that the
 * server creates it, keeping that connection until destruction.
 */
#include "DesktopAtoms.h"

#include <X11/Xlib.h>

#include <initializer_list>

DesktopAtoms::DesktopAtoms()
{
    auto* x = XOpenDisplay (nullptr);
    display = x;

    if (x == nullptr)
        return;

    // With only_if_exists False, XInternAtom creates an absent atom; the returned atom is not
    // needed.
    for (const auto* name :
         { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_PING",
           "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
           "_NET_WM_STATE_FULLSCREEN", "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS" })
        XInternAtom (x, name, False);
}

DesktopAtoms::~DesktopAtoms()
{
    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
}
