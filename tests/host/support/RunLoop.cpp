/*
 * Keeps in ComPtrs the descriptor and timer handlers a plug-in registers, and run serves them
 * until the given time is up. Each pass builds a pollfd list from the descriptors, waits no longer
 * than the nearest timer, calls back each descriptor that became readable or reported an error or
 * hang-up, then fires the timers that are due. Callbacks run on the thread that calls run and may
 * change the registrations meanwhile.
 */
#include "RunLoop.h"

#include <algorithm>

#include <poll.h>

namespace vst3host
{
using namespace Steinberg;
using Clock = std::chrono::steady_clock;

tresult PLUGIN_API RunLoop::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr || fd < 0)
        return kInvalidArgument;

    descriptors.push_back ({ ComPtr<Linux::IEventHandler>::share (handler), fd });
    return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterEventHandler (Linux::IEventHandler* handler)
{
    // Removes every entry with this handler; kInvalidArgument only when there was none.
    const auto removed = std::remove_if (descriptors.begin(), descriptors.end(),
                                         [handler] (const Descriptor& d) { return d.handler.get() == handler; });

    if (removed == descriptors.end())
        return kInvalidArgument;

    descriptors.erase (removed, descriptors.end());
    return kResultTrue;
}

tresult PLUGIN_API RunLoop::registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    if (handler == nullptr || milliseconds == 0)
        return kInvalidArgument;

    const auto interval = std::chrono::milliseconds (milliseconds);
    timers.push_back ({ ComPtr<Linux::ITimerHandler>::share (handler), interval, Clock::now() + interval });
    return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterTimer (Linux::ITimerHandler* handler)
{
    const auto removed = std::remove_if (timers.begin(), timers.end(),
                                         [handler] (const Timer& t) { return t.handler.get() == handler; });

    if (removed == timers.end())
        return kInvalidArgument;

    timers.erase (removed, timers.end());
    return kResultTrue;
}

void RunLoop::run (std::chrono::milliseconds duration)
{
    const auto end = Clock::now() + duration;

    for (auto now = Clock::now(); now < end; now = Clock::now())
    {
        auto wakeUp = end;

        for (const auto& timer : timers)
            wakeUp = std::min (wakeUp, timer.due);

        std::vector<pollfd> polled;

        for (const auto& descriptor : descriptors)
            polled.push_back ({ descriptor.fd, POLLIN, 0 });

        // Truncated to whole milliseconds and clamped at 0 when a timer is overdue; with 500 ms
        // left and a timer due in 30 ms, poll waits at most 30 ms.
        const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds> (wakeUp - now).count();
        const auto ready = poll (polled.data(), polled.size(), static_cast<int> (std::max<long long> (0, timeout)));

        if (ready > 0)
            for (const auto& entry : polled)
                if ((entry.revents & (POLLIN | POLLERR | POLLHUP)) != 0)
                    serveDescriptor (entry.fd);

        serveDueTimers();
    }
}

// A callback may register or unregister handlers, so each one is looked up afresh and kept
// alive by a reference of its own while it runs.
void RunLoop::serveDescriptor (Linux::FileDescriptor fd)
{
    const auto found = std::find_if (descriptors.begin(), descriptors.end(),
                                     [fd] (const Descriptor& d) { return d.fd == fd; });

    if (found == descriptors.end())
        return;

    const auto handler = found->handler;
    handler->onFDIsSet (fd);
}

void RunLoop::serveDueTimers()
{
    // Due handlers are gathered before any is called, so a callback that registers or unregisters
    // timers cannot disturb the loop over timers.
    std::vector<ComPtr<Linux::ITimerHandler>> due;
    const auto now = Clock::now();

    for (auto& timer : timers)
    {
        if (timer.due <= now)
        {
            due.push_back (timer.handler);
            // Rescheduled from now rather than from the old due time, so a timer served late fires
            // once, not once for each interval it missed.
            timer.due = now + timer.interval;
        }
    }

    for (const auto& handler : due)
        handler->onTimer();
}
} // namespace vst3host
