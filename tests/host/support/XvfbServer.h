#pragma once

#include <string>

#include <sys/types.h>

namespace vst3host
{
// A private X server for tests that open windows. Xvfb chooses a free display itself and
// reports it through a pipe (-displayfd), so that test binaries running side by side never
// race for a display number.
class XvfbServer
{
public:
    XvfbServer();
    ~XvfbServer();

    XvfbServer (const XvfbServer&) = delete;
    XvfbServer& operator= (const XvfbServer&) = delete;

    // ":N" once the server runs, empty otherwise.
    const std::string& display() const noexcept
    {
        return displayName;
    }

    const std::string& error() const noexcept
    {
        return failure;
    }

private:
    pid_t pid = -1;
    std::string displayName;
    std::string failure;
};
} // namespace vst3host
