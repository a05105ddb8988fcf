/*
 * Drives a plug-in editor as a Linux host would. open creates the view and a window of its size,
 * sets the frame that offers the run loop, and attaches. close undoes this in reverse and checks
 * that the plug-in let go. Painting happens only while the run loop is pumped, so captures are
 * taken between pumps.
 */
#include "EditorWindowTest.h"

#include <chrono>

namespace vst3host
{
using namespace Steinberg;

ComPtr<IPlugView> createEditorView (Vst::IEditController& controller)
{
    // createView returns a reference the caller owns, so it is adopted rather than shared; a null
    // result gives an empty pointer.
    return ComPtr<IPlugView>::adopt (controller.createView (Vst::ViewType::kEditor));
}

RgbImage serveUntilPainted (RunLoop& runLoop, const HostWindow& window)
{
    using namespace std::chrono_literals;

    // At most 100 rounds of 100 ms, so the wait gives up after ten seconds and still returns a
    // capture for the caller to judge.
    for (auto waited = 0ms; waited < 10s; waited += 100ms)
    {
        runLoop.run (100ms);

        if (window.capture().maxBrightness (300, 4, 80, 20) >= 200)
            break;
    }

    runLoop.run (300ms);
    return window.capture();
}

void EditorWindowTest::TearDown()
{
    if (view)
    {
        view->removed();
        view->setFrame (nullptr);
        view.reset();
    }

    InstanceTest::TearDown();
}

void EditorWindowTest::open()
{
    view = createEditorView (*instance->controller().get());
    ASSERT_TRUE (view);

    ViewRect size;
    ASSERT_EQ (view->getSize (&size), kResultTrue);

    window = std::make_unique<HostWindow> (size.getWidth(), size.getHeight());
    ASSERT_TRUE (window->isOpen()) << "no X display";

    runLoop = ComPtr<RunLoop>::adopt (new RunLoop());
    frame = ComPtr<PlugFrame>::adopt (
        new PlugFrame (runLoop, [this] (int width, int height) { window->resize (width, height); }));

    // The frame goes in before attached so the plug-in can reach the run loop through it while
    // attaching, which the registration check below relies on.
    ASSERT_EQ (view->setFrame (frame.get()), kResultTrue);
    ASSERT_EQ (view->attached (reinterpret_cast<void*> (window->id()), kPlatformTypeX11EmbedWindowID), kResultTrue);
    EXPECT_EQ (window->numChildWindows(), 1);
    EXPECT_GT (runLoop->numRegistrations(), 0u);
}

void EditorWindowTest::close()
{
    EXPECT_EQ (view->removed(), kResultTrue);
    runLoop->run (std::chrono::milliseconds (100));
    EXPECT_EQ (view->setFrame (nullptr), kResultTrue);
    EXPECT_EQ (window->numChildWindows(), 0);
    EXPECT_EQ (runLoop->numRegistrations(), 0u);

    // release returns the count left, so 0 means the host held the last reference and the object
    // is deleted here.
    EXPECT_EQ (view.detach()->release(), 0u) << "the view is still referenced after removal";
    EXPECT_EQ (frame.detach()->release(), 0u) << "the plug-in still holds the frame";
    runLoop.reset();
    window.reset();
}

RgbImage EditorWindowTest::serveUntilPainted()
{
    return vst3host::serveUntilPainted (*runLoop.get(), *window);
}
} // namespace vst3host
