#pragma once

#include "RgbImage.h"

// Xlib's macros clash with other headers, so only its display type is named here.
struct _XDisplay;

namespace vst3host
{
// The host's top-level X11 window into which a plug-in view embeds its own window, on a
// connection of the host's own.
class HostWindow
{
public:
    HostWindow (int width, int height);
    ~HostWindow();

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    bool isOpen() const noexcept
    {
        return window != 0;
    }

    // The window ID a view receives for the platform type "X11EmbedWindowID".
    unsigned long id() const noexcept
    {
        return window;
    }

    void resize (int width, int height);

    // Number of windows the plug-in has embedded directly in this one.
    int numChildWindows() const;

    // The window's content as the X server holds it, with the embedded view's pixels.
    RgbImage capture() const;

private:
    _XDisplay* display = nullptr;
    unsigned long window = 0;
};
} // namespace vst3host
