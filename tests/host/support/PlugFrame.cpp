/*
 * Forwards a view's resize requests to the host window and then to the view, and answers IRunLoop
 * queries with the run loop it was given.
 */
#include "PlugFrame.h"

namespace vst3host
{
using namespace Steinberg;

PlugFrame::PlugFrame (ComPtr<RunLoop> loop, ResizeWindow resizeWindow)
    : runLoop (std::move (loop)),
      resize (std::move (resizeWindow))
{
}

tresult PLUGIN_API PlugFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
    if (view == nullptr || newSize == nullptr)
        return kInvalidArgument;

    // An X11 window is at least one pixel wide and high.
    if (newSize->getWidth() < 1 || newSize->getHeight() < 1)
        return kResultFalse;

    // The host window takes the new size before the view hears of it, and the view's result
    // becomes the frame's.
    resize (newSize->getWidth(), newSize->getHeight());
    return view->onSize (newSize);
}

tresult PlugFrame::queryOtherInterface (const TUID interfaceId, void** obj)
{
    if (FUnknownPrivate::iidEqual (interfaceId, Linux::IRunLoop::iid))
    {
        // The caller gets a reference of its own.
        runLoop->addRef();
        *obj = static_cast<Linux::IRunLoop*> (runLoop.get());
        return kResultOk;
    }

    *obj = nullptr;
    return kNoInterface;
}
} // namespace vst3host
