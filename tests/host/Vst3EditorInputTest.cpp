// A user's mouse and keys on the editor in a host window, and what the host hears of them:
// text typed into the knobs' boxes, and a drag cut short by the host closing the editor. The
// binary's desktop environment (Vst3EditorViewTest.cpp) gives the display its atoms.

#include "support/EditorWindowTest.h"
#include "support/ParameterNumbers.h"
#include "support/ViewInput.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Steinberg;
using vst3host::Edit;
using vst3host::parameterNumber;

namespace
{
using namespace std::chrono_literals;

struct Point
{
    int x, y;
};

// The centres of the knobs' rotary parts and of their text boxes below them.
struct Knob
{
    const char* id;
    Point rotary;
    Point textBox;
};

constexpr Knob drive { "drive", { 240, 238 }, { 240, 286 } };
constexpr Knob morph { "morph", { 340, 108 }, { 340, 156 } };
constexpr Knob mix { "mix", { 340, 238 }, { 340, 286 } };
constexpr Knob output { "output", { 440, 238 }, { 440, 286 } };

std::string editsText (const std::vector<Edit>& edits)
{
    std::string text;

    for (const auto& edit : edits)
    {
        text += edit.kind == Edit::Kind::begin ? "begin " : edit.kind == Edit::Kind::end ? "end " : "perform ";
        text += std::to_string (edit.id);

        if (edit.kind == Edit::Kind::perform)
            text += " " + std::to_string (edit.value);

        text += "; ";
    }

    return text;
}

// One whole gesture on one parameter: its beginEdit, at least one performEdit within 0..1, and
// its endEdit, and nothing else.
::testing::AssertionResult oneWholeGesture (const std::vector<Edit>& edits, Vst::ParamID id)
{
    const auto failure = [&edits] { return ::testing::AssertionFailure() << "the host got: " << editsText (edits); };

    if (edits.size() < 3 || edits.front().kind != Edit::Kind::begin || edits.back().kind != Edit::Kind::end)
        return failure();

    for (size_t i = 0; i < edits.size(); ++i)
    {
        const auto& edit = edits[i];
        const auto inside = i > 0 && i + 1 < edits.size();

        if (edit.id != id
            || (inside && (edit.kind != Edit::Kind::perform || ! (edit.value >= 0.0 && edit.value <= 1.0))))
            return failure();
    }

    return ::testing::AssertionSuccess();
}

std::string stateText (vst3host::PluginInstance& instance)
{
    const auto state = instance.saveState();
    return { state.begin(), state.end() };
}

// Whether a text box shows the same text in both images. The same text drawn again may differ
// by a step of brightness at the edges of its anti-aliased letters; another text differs by far
// more.
bool sameBoxText (const vst3host::RgbImage& a, const vst3host::RgbImage& b, Point centre)
{
    for (int y = centre.y - 10; y < centre.y + 10; ++y)
        for (int x = centre.x - 30; x < centre.x + 30; ++x)
            if (std::abs (a.brightness (x, y) - b.brightness (x, y)) > 8)
                return false;

    return true;
}
} // namespace

using Vst3EditorInput = vst3host::EditorWindowTest;

// Text typed under each float knob and ended with Return. Text that gives no value leaves the
// knob, the parameter and its box as they were and sends the host nothing; an infinity counts
// as the end of the range, and a number is taken.
TEST_F (Vst3EditorInput, KnobTextThatGivesNoValueChangesNothing)
{
    enum class Gives
    {
        nothing,
        end,
        number
    };

    struct Typed
    {
        const char* text; // nullptr for the knob's own number
        Gives gives;
    };

    struct KnobNumber
    {
        Knob knob;
        const char* text;
        double normalised;
    };

    const Typed typed[] {
        { "nan", Gives::nothing }, { "-nan", Gives::nothing }, { "loud", Gives::nothing },
        { "inf", Gives::end },     { nullptr, Gives::number },
    };
    const KnobNumber knobs[] {
        { drive, "12", 12.0 / 36.0 },
        { morph, "0.25", 0.25 },
        { mix, "40", 0.4 },
        { output, "-6", 0.375 },
    };

    auto& controller = *instance->controller().get();
    open();
    ASSERT_FALSE (HasFatalFailure());
    serveUntilPainted();
    vst3host::ViewInput input (window->id());

    for (const auto& [knob, number, numberNormalised] : knobs)
    {
        const auto id = parameterNumber (knob.id);

        // Away from its default and from both of its ends, as a host sets it.
        controller.setParamNormalized (id, 0.6);
        runLoop->run (100ms);

        for (const auto& [text, gives] : typed)
        {
            const std::string typedText = text != nullptr ? text : number;
            SCOPED_TRACE (std::string (knob.id) + " \"" + typedText + "\"");

            const auto before = controller.getParamNormalized (id);
            const auto boxBefore = window->capture();
            instance->edits().clear();

            input.click (knob.textBox.x, knob.textBox.y);
            runLoop->run (100ms);
            input.typeAndReturn (typedText);
            runLoop->run (200ms);

            const auto& edits = instance->edits();
            const auto after = controller.getParamNormalized (id);

            switch (gives)
            {
                case Gives::nothing:
                    EXPECT_TRUE (edits.empty()) << editsText (edits);
                    EXPECT_EQ (after, before);
                    EXPECT_TRUE (sameBoxText (boxBefore, window->capture(), knob.textBox))
                        << "the box shows another text";
                    break;
                case Gives::end:
                    EXPECT_TRUE (oneWholeGesture (edits, id));
                    EXPECT_EQ (after, 1.0);
                    break;
                case Gives::number:
                    EXPECT_TRUE (oneWholeGesture (edits, id));
                    EXPECT_NEAR (after, numberNormalised, 1.0e-6);
                    break;
            }

            const auto state = stateText (*instance);
            EXPECT_EQ (state.find ("nan"), std::string::npos) << state;
        }
    }

    close();
}

// The host closes the editor while the user still holds the Drive knob, and the button comes
// up after the plug-in's window has gone. The host must hear the end of that gesture, the value
// where the drag stopped must stay, and the first drag in the reopened editor must reach the
// host whole.
TEST_F (Vst3EditorInput, DragCutShortByClosingTheEditorEndsAndTheNextOneComesWhole)
{
    auto& controller = *instance->controller().get();
    open();
    ASSERT_FALSE (HasFatalFailure());
    serveUntilPainted();

    {
        vst3host::ViewInput input (window->id());
        input.press (drive.rotary.x, drive.rotary.y);
        input.dragTo (drive.rotary.x, drive.rotary.y - 10);
        input.dragTo (drive.rotary.x, drive.rotary.y - 30);
        runLoop->run (200ms);
    }

    ASSERT_FALSE (instance->edits().empty()) << "the drag did not reach the host";
    const auto dragged = instance->edits().back();
    ASSERT_EQ (dragged.kind, Edit::Kind::perform);

    // The release comes to no window of the plug-in, so none is sent.
    close();
    EXPECT_TRUE (oneWholeGesture (instance->edits(), parameterNumber ("drive")));
    EXPECT_EQ (controller.getParamNormalized (parameterNumber ("drive")), dragged.value);

    instance->edits().clear();
    open();
    ASSERT_FALSE (HasFatalFailure());
    serveUntilPainted();

    // On its way to Mix the pointer passes over Drive, with the button up.
    vst3host::ViewInput input (window->id());
    input.moveTo (drive.rotary.x, drive.rotary.y);
    input.moveTo (mix.rotary.x, mix.rotary.y);
    input.press (mix.rotary.x, mix.rotary.y);
    input.dragTo (mix.rotary.x, mix.rotary.y + 10);
    input.dragTo (mix.rotary.x, mix.rotary.y + 30);
    input.release();
    runLoop->run (200ms);

    EXPECT_TRUE (oneWholeGesture (instance->edits(), parameterNumber ("mix")));

    close();
}
