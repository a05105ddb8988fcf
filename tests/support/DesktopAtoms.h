#pragma once

// A bare virtual X display runs no window manager, so the window-manager atoms that every
// desktop has are missing, and JUCE (which then sets a property named by atom 0) gets an
// X error that ends the process. This holds a connection that creates them, as a desktop
// session would, for as long as it lives: the server forgets its atoms when its last
// client leaves.
class DesktopAtoms
{
public:
    DesktopAtoms();
    ~DesktopAtoms();

    DesktopAtoms (const DesktopAtoms&) = delete;
    DesktopAtoms& operator= (const DesktopAtoms&) = delete;

    // False when there was no display to connect to.
    bool isConnected() const noexcept
    {
        return display != nullptr;
    }

private:
    void* display = nullptr;
};
