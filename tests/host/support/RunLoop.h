#pragma once

#include "ComPtr.h"
#include "HostObject.h"

#include "pluginterfaces/gui/iplugview.h"

#include <chrono>
#include <vector>

namespace vst3host
{
// The run loop of a Linux host's user-interface thread, offered to the plug-in's view: the
// plug-in registers its file descriptors (its X connection, its message queue) and timers,
// and the host calls it back on this thread when a descriptor is readable or a timer is due.
class RunLoop final : public HostObject<Steinberg::Linux::IRunLoop>
{
public:
    Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
                                                        Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
                                                 Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

    // Serves descriptors and timers on the calling thread for the given time.
    void run (std::chrono::milliseconds duration);

    // Descriptors and timers still registered.
    size_t numRegistrations() const noexcept
    {
        return descriptors.size() + timers.size();
    }

private:
    struct Descriptor
    {
        ComPtr<Steinberg::Linux::IEventHandler> handler;
        Steinberg::Linux::FileDescriptor fd;
    };

    struct Timer
    {
        ComPtr<Steinberg::Linux::ITimerHandler> handler;
        std::chrono::milliseconds interval;
        std::chrono::steady_clock::time_point due;
    };

    void serveDescriptor (Steinberg::Linux::FileDescriptor fd);
    void serveDueTimers();

    std::vector<Descriptor> descriptors;
    std::vector<Timer> timers;
};
} // namespace vst3host
