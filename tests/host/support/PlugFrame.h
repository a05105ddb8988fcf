#pragma once

#include "ComPtr.h"
#include "HostObject.h"
#include "RunLoop.h"

#include "pluginterfaces/gui/iplugview.h"

#include <functional>

namespace vst3host
{
// The host's frame around a plug-in view. It hands out the host's run loop, as Linux hosts
// do, and follows the view's resize requests by resizing the host window first; it refuses
// a size no window can have.
class PlugFrame final : public HostObject<Steinberg::IPlugFrame>
{
public:
    using ResizeWindow = std::function<void (int width, int height)>;

    PlugFrame (ComPtr<RunLoop> loop, ResizeWindow resizeWindow);

    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

protected:
    Steinberg::tresult queryOtherInterface (const Steinberg::TUID interfaceId, void** obj) override;

private:
    ComPtr<RunLoop> runLoop;
    ResizeWindow resize;
};
} // namespace vst3host
