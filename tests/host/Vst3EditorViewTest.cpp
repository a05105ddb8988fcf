#include "DesktopAtoms.h"
#include "support/EditorWindowTest.h"
#include "support/ParameterNumbers.h"
#include "support/PlugFrame.h"
#include "support/RunLoop.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

#include <chrono>
#include <limits>
#include <memory>

using namespace Steinberg;
using vst3host::createEditorView;

namespace
{
constexpr int editorWidth = 680;
constexpr int editorHeight = 320;

// Every test of this binary runs on the private virtual display it is started on, set up
// like a desktop session.
class DesktopEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        atoms = std::make_unique<DesktopAtoms>();
        ASSERT_TRUE (atoms->isConnected()) << "no X display";
    }

    void TearDown() override
    {
        atoms.reset();
    }

private:
    std::unique_ptr<DesktopAtoms> atoms;
};

const auto* const desktop = ::testing::AddGlobalTestEnvironment (new DesktopEnvironment());

// Centres of the lamp rings: both lamp lists start at y 70 with 24-unit rows; the left
// list's rings sit 14 units from its left edge at x 16, the right list's 14 units from its
// right edge at x 664.
constexpr int lampRowY (int row)
{
    return 70 + 24 * row + 12;
}

constexpr int leftLampX = 16 + 14;
constexpr int rightLampX = 664 - 14;

struct Rect
{
    const char* name;
    int x, y, w, h;
};

// The rotary part of each knob: its bounds without the 24-unit text box below.
const Rect knobs[] {
    { "morph", 206, 72, 268, 72 },
    { "drive", 206, 202, 68, 72 },
    { "mix", 306, 202, 68, 72 },
    { "output", 406, 202, 68, 72 },
};

// The row whose lamp is lit (a bright dot in the ring), -1 if none or more than one is.
int litRow (const vst3host::RgbImage& image, int lampX)
{
    auto lit = -1;

    for (int row = 0; row < 7; ++row)
    {
        if (image.brightness (lampX, lampRowY (row)) > 150)
        {
            if (lit >= 0)
                return -1;

            lit = row;
        }
    }

    return lit;
}

void expectLampLists (const vst3host::RgbImage& image, int leftLit, int rightLit)
{
    EXPECT_EQ (litRow (image, leftLampX), leftLit);
    EXPECT_EQ (litRow (image, rightLampX), rightLit);

    // Every unlit row still shows its ring (brighter than the ring's dark centre) and its text.
    for (int row = 0; row < 7; ++row)
    {
        SCOPED_TRACE ("lamp row " + std::to_string (row));
        const auto y = lampRowY (row);

        if (row != leftLit)
        {
            EXPECT_GT (image.maxBrightness (leftLampX - 7, y - 1, 3, 3), image.brightness (leftLampX, y) + 20);
        }

        if (row != rightLit)
        {
            EXPECT_GT (image.maxBrightness (rightLampX + 5, y - 1, 3, 3), image.brightness (rightLampX, y) + 20);
        }

        EXPECT_GT (image.maxBrightness (46, y - 8, 60, 16), 140);
        EXPECT_GT (image.maxBrightness (560, y - 8, 80, 16), 140);
    }
}

void expectEditorPainted (const vst3host::RgbImage& image)
{
    ASSERT_EQ (image.width, editorWidth);
    ASSERT_EQ (image.height, editorHeight);

    // The white title around (340, 14) stands out of the veiled wood of the empty strip below it.
    EXPECT_GE (image.maxBrightness (300, 4, 80, 20), 200);
    EXPECT_LT (image.maxBrightness (200, 30, 280, 12), 130);
    EXPECT_LT (image.meanBrightness (200, 30, 280, 12), 100.0);

    // At the defaults "tanh" is lit on the left and "asym tanh" on the right.
    expectLampLists (image, 0, 6);

    for (const auto& knob : knobs)
    {
        SCOPED_TRACE (knob.name);
        EXPECT_GT (image.maxBrightness (knob.x, knob.y, knob.w, knob.h)
                       - image.minBrightness (knob.x, knob.y, knob.w, knob.h),
                   60);
    }
}
} // namespace

using Vst3EditorView = vst3host::InstanceTest;

TEST_F (Vst3EditorView, OffersAFixedSizeX11EmbeddedView)
{
    const auto view = createEditorView (*instance->controller().get());
    ASSERT_TRUE (view);

    EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);
    EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultFalse);
    EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeNSView), kResultFalse);

    ViewRect size;
    ASSERT_EQ (view->getSize (&size), kResultTrue);
    EXPECT_EQ (size.getWidth(), editorWidth);
    EXPECT_EQ (size.getHeight(), editorHeight);
    EXPECT_EQ (view->canResize(), kResultFalse);

    EXPECT_FALSE (createEditorView (*instance->controller().get())) << "a second view while one is open";
}

using Vst3EditorWindow = vst3host::EditorWindowTest;

// Opened twice, as a user closing and reopening the editor does.
TEST_F (Vst3EditorWindow, PaintsIntoTheHostWindowAndReleasesEverythingOnRemoval)
{
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE ("opening " + std::to_string (opening + 1));

        open();
        ASSERT_FALSE (HasFatalFailure());

        const auto image = serveUntilPainted();

        if (opening == 0)
        {
            EXPECT_TRUE (image.savePng (QUORVANE_HOST_CAPTURE));
        }

        expectEditorPainted (image);
        close();
    }
}

// Automation from the host's user-interface thread (the controller) and from its audio
// thread (a process call) both reach the open editor's lamps.
TEST_F (Vst3EditorWindow, LampsFollowHostChangesWhileOpen)
{
    open();
    ASSERT_FALSE (HasFatalFailure());
    serveUntilPainted();

    instance->controller()->setParamNormalized (vst3host::parameterNumber ("rightType"), 4.0 / 6.0);

    ASSERT_TRUE (instance->startProcessing (48000.0, 64));
    const vst3host::ChannelData silence { std::vector<float> (64), std::vector<float> (64) };
    ASSERT_FALSE (instance->process (silence, { { vst3host::parameterNumber ("leftType"), 0, 3.0 / 6.0 } }).empty());

    runLoop->run (std::chrono::milliseconds (200));
    expectLampLists (window->capture(), 3, 4);

    close();
}

// A host's content scale factors and sizes, one after another on the open view. The view takes
// factors above 0 up to 8 and, being of fixed size, no size but its own at the factor it has;
// it refuses anything else and keeps what it had. At the end it draws as it did when fresh.
TEST_F (Vst3EditorWindow, TakesOnlyScaleFactorsAndSizesItCanDraw)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<float>::infinity();

    enum Call
    {
        scale,
        size
    };

    const struct
    {
        Call call;
        float factor;
        int width, height;
        tresult answer;
        int viewWidth, viewHeight;
    } table[] = {
        { scale, 0.0f, 0, 0, kResultFalse, 680, 320 },          { scale, -1.0f, 0, 0, kResultFalse, 680, 320 },
        { scale, nan, 0, 0, kResultFalse, 680, 320 },           { scale, infinity, 0, 0, kResultFalse, 680, 320 },
        { scale, 1.0e6f, 0, 0, kResultFalse, 680, 320 },        { scale, 100.0f, 0, 0, kResultFalse, 680, 320 },
        { scale, 1.0f, 0, 0, kResultTrue, 680, 320 },           { size, 0.0f, 0, 0, kResultFalse, 680, 320 },
        { size, 0.0f, 100000, 100000, kResultFalse, 680, 320 }, { size, 0.0f, -50, -50, kResultFalse, 680, 320 },
        { size, 0.0f, 680, 320, kResultTrue, 680, 320 },        { scale, 1.3f, 0, 0, kResultTrue, 884, 416 },
        { scale, 4.0f, 0, 0, kResultTrue, 2720, 1280 },         { size, 0.0f, 680, 320, kResultFalse, 2720, 1280 },
        { size, 0.0f, 2720, 1280, kResultTrue, 2720, 1280 },    { scale, 8.0f, 0, 0, kResultTrue, 5440, 2560 },
        { scale, 8.01f, 0, 0, kResultFalse, 5440, 2560 },       { scale, 1.0f, 0, 0, kResultTrue, 680, 320 },
        { size, 0.0f, 680, 320, kResultTrue, 680, 320 },
    };

    open();
    ASSERT_FALSE (HasFatalFailure());
    const auto fresh = serveUntilPainted();

    auto scaling = view.query<IPlugViewContentScaleSupport>();
    ASSERT_TRUE (scaling);

    for (const auto& row : table)
    {
        ViewRect newSize { 0, 0, row.width, row.height };
        SCOPED_TRACE (row.call == scale ? "scale " + std::to_string (row.factor)
                                        : "size " + std::to_string (row.width) + " x " + std::to_string (row.height));

        if (row.call == scale)
            EXPECT_EQ (scaling->setContentScaleFactor (row.factor), row.answer);
        else
            EXPECT_EQ (view->onSize (&newSize), row.answer);

        // The view draws at whatever size it took.
        runLoop->run (std::chrono::milliseconds (100));

        ViewRect viewSize;
        ASSERT_EQ (view->getSize (&viewSize), kResultTrue);
        EXPECT_EQ (viewSize.getWidth(), row.viewWidth);
        EXPECT_EQ (viewSize.getHeight(), row.viewHeight);
    }

    const auto last = serveUntilPainted();
    expectEditorPainted (last);
    EXPECT_TRUE (last.pixels == fresh.pixels) << "the view draws otherwise than when it was fresh";

    scaling.reset();
    close();
}
