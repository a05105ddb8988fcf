/*
 * Opens its own X connection and a black top-level window, waits for it to be mapped, and reads
 * back its pixels for tests; every method uses the connection made in the constructor.
 */
#include "HostWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vst3host
{
namespace
{
// Scales the bits of one colour channel, selected by its mask, to 0..255.
std::uint8_t channelValue (unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;

    auto shift = 0;

    while (((mask >> shift) & 1u) == 0)
        ++shift;

    const auto maximum = mask >> shift;
    // Adding half of maximum rounds to the nearest value: for the mask 0xF800 the shift is 11 and
    // maximum 31, so channel bits 16 give (16 * 255 + 15) / 31 = 132 and 31 gives 255.
    return static_cast<std::uint8_t> ((((pixel & mask) >> shift) * 255u + maximum / 2) / maximum);
}
} // namespace

HostWindow::HostWindow (int width, int height)
{
    display = XOpenDisplay (nullptr);

    // With no display the window stays 0, which isOpen reports.
    if (display == nullptr)
        return;

    const auto screen = DefaultScreen (display);
    window = XCreateSimpleWindow (display, RootWindow (display, screen), 0, 0, static_cast<unsigned> (width),
                                  static_cast<unsigned> (height), 0, BlackPixel (display, screen),
                                  BlackPixel (display, screen));
    XSelectInput (display, window, StructureNotifyMask);
    XMapWindow (display, window);

    // Waits until the server has mapped the window, which needs the StructureNotify selection
    // above, so the view embeds into, and captures read from, a viewable window.
    for (XEvent event; XNextEvent (display, &event) == 0;)
        if (event.type == MapNotify && event.xmap.window == window)
            break;
}

HostWindow::~HostWindow()
{
    if (display == nullptr)
        return;

    if (window != 0)
        XDestroyWindow (display, window);

    XCloseDisplay (display);
}

void HostWindow::resize (int width, int height)
{
    XResizeWindow (display, window, static_cast<unsigned> (width), static_cast<unsigned> (height));
    // Syncs so the server has applied the new size before the caller goes on.
    XSync (display, False);
}

int HostWindow::numChildWindows() const
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;

    // Counts direct children only; a failed query counts as none.
    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return 0;

    if (children != nullptr)
        XFree (children);

    return static_cast<int> (count);
}

RgbImage HostWindow::capture() const
{
    // Flushes this connection's pending requests before the window is read.
    XSync (display, False);

    XWindowAttributes attributes {};
    XGetWindowAttributes (display, window, &attributes);

    RgbImage result;
    auto* image = XGetImage (display, window, 0, 0, static_cast<unsigned> (attributes.width),
                             static_cast<unsigned> (attributes.height), AllPlanes, ZPixmap);

    if (image == nullptr)
        return result;

    result.width = attributes.width;
    result.height = attributes.height;
    result.pixels.reserve (static_cast<size_t> (result.width) * static_cast<size_t> (result.height) * 3);

    // Pixels go out row by row, three bytes each in red, green, blue order, whatever the visual's
    // bit layout.
    for (int y = 0; y < result.height; ++y)
    {
        for (int x = 0; x < result.width; ++x)
        {
            const auto pixel = XGetPixel (image, x, y);
            result.pixels.push_back (channelValue (pixel, image->red_mask));
            result.pixels.push_back (channelValue (pixel, image->green_mask));
            result.pixels.push_back (channelValue (pixel, image->blue_mask));
        }
    }

    XDestroyImage (image);
    return result;
}
} // namespace vst3host
