#pragma once

#include "ComPtr.h"
#include "HostWindow.h"
#include "ModuleTest.h"
#include "PlugFrame.h"
#include "RgbImage.h"
#include "RunLoop.h"

#include "pluginterfaces/gui/iplugview.h"

#include <memory>

namespace vst3host
{
ComPtr<Steinberg::IPlugView> createEditorView (Steinberg::Vst::IEditController& controller);

// The view paints only while the host serves the plug-in's X events and timers; serve them
// until the title shows, then a little longer so that the whole window is drawn.
RgbImage serveUntilPainted (RunLoop& runLoop, const HostWindow& window);

// The editor in a host window: the view embedded in the host's X11 window, the host serving
// the plug-in's run loop on this thread.
class EditorWindowTest : public InstanceTest
{
protected:
    void TearDown() override;

    // As a host opening the editor: create the view, a window of the size it asks for, and
    // attach the view to the window with the frame that offers the run loop.
    void open();

    // As a host closing the editor: remove the view; the plug-in must take its window out of
    // the host's, give up its run-loop registrations and let go of the view and the frame.
    void close();

    RgbImage serveUntilPainted();

    ComPtr<Steinberg::IPlugView> view;
    std::unique_ptr<HostWindow> window;
    ComPtr<RunLoop> runLoop;
    ComPtr<PlugFrame> frame;
};
} // namespace vst3host
