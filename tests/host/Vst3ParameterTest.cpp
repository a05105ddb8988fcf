/*
 * Tests how the plug-in's parameters and program list look to a VST3 host through the edit
 * controller and IUnitInfo. Two tables give the expected info for each parameter and sample
 * value–text pairs. The fixture supplies a live instance whose controller each test queries. The
 * helper turns a value into text and reports a refusal as a string, so a mismatch stays readable.
 */
#include "support/HostString.h"
#include "support/ModuleTest.h"
#include "support/ParameterNumbers.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <string>

using namespace Steinberg;
using vst3host::bypassParameterNumber;
using vst3host::parameterNumber;

namespace
{
// Every parameter carries this flag; only the bypass adds another to it.
constexpr int32 automatable = Vst::ParameterInfo::kCanAutomate;

// One row per parameter, in the order of the controller's indices. Row i is checked against
// getParameterInfo (i).
struct ExpectedParameter
{
    Vst::ParamID number;
    const char* title;
    const char* shortTitle;
    const char* units;
    int32 stepCount;
    // Stored as float and widened to double for an exact comparison. For example, 1.0f / 6.0f
    // passes only if the controller reports that float-rounded value, not the double 1.0 / 6.0.
    float defaultNormalised;
    const char* defaultText;
    int32 flags;
};

// The host's view of the parameters, in the order it lists them: the seven of the processor,
// then the bypass that the client adds.
const ExpectedParameter expectedParameters[] {
    { parameterNumber ("drive"), "Drive", "Drive", "dB", 0, 1.0f / 6.0f, "6.00", automatable },
    { parameterNumber ("morph"), "Morph", "Morph", "", 0, 0.5f, "0.500", automatable },
    { parameterNumber ("mix"), "Mix", "Mix", "%", 0, 1.0f, "100.0", automatable },
    { parameterNumber ("leftType"), "Left Type", "Left Typ", "", 6, 0.0f, "tanh", automatable },
    { parameterNumber ("rightType"), "Right Type", "Right Ty", "", 6, 1.0f, "asym tanh", automatable },
    { parameterNumber ("output"), "Output", "Output", "dB", 0, 0.5f, "0.00", automatable },
    { parameterNumber ("oversampleMode"), "Oversampling", "Oversamp", "", 2, 0.0f, "Off", automatable },
    { bypassParameterNumber, "Bypass", "Bypass", "", 1, 0.0f, "Off", automatable | Vst::ParameterInfo::kIsBypass },
};

// Each value is checked in both directions: value to text, then the same text back to this value.
struct ValueText
{
    Vst::ParamID number;
    float normalised;
    const char* text;
};

// Value texts both ways, away from the defaults too.
const ValueText valueTexts[] {
    { parameterNumber ("drive"), 0.5f, "18.00" },
    { parameterNumber ("morph"), 0.3f, "0.300" },
    { parameterNumber ("mix"), 0.5f, "50.0" },
    { parameterNumber ("leftType"), 0.5f, "atan" },
    { parameterNumber ("rightType"), 2.0f / 6.0f, "cubic soft clip" },
    { parameterNumber ("output"), 0.375f, "-6.00" },
    { parameterNumber ("oversampleMode"), 0.5f, "x2" },
    { parameterNumber ("oversampleMode"), 1.0f, "x4" },
    { bypassParameterNumber, 1.0f, "On" },
};

// Returns "<refused>" rather than the untouched buffer when the controller declines, so the
// failing EXPECT shows the refusal against the expected text.
std::string valueText (Vst::IEditController& controller, Vst::ParamID number, double normalised)
{
    Vst::String128 text {};

    if (controller.getParamStringByValue (number, normalised, text) != kResultTrue)
        return "<refused>";

    return vst3host::toAscii (text);
}
} // namespace

using Vst3Parameters = vst3host::InstanceTest;

TEST (Vst3ParameterNumbers, FollowTheIdHashWithTheTopBitCleared)
{
    EXPECT_EQ (parameterNumber ("drive"), 95852938u);
    // The trailing comments give the raw hash. The test name says the number is that hash with bit
    // 31 cleared.
    EXPECT_EQ (parameterNumber ("rightType"), 578377590u); // hash 0xA2795776
    EXPECT_EQ (parameterNumber ("output"), 1141971201u); // hash 0xC4111901
    // The bypass number is not hashed. It is four characters packed into one 32-bit value, the
    // first in the highest byte.
    EXPECT_EQ (bypassParameterNumber, ('b' << 24 | 'y' << 16 | 'p' << 8 | 's'));
}

TEST_F (Vst3Parameters, HostSeesEightParametersWithTheirInfoAndDefaults)
{
    auto& controller = *instance->controller().get();
    // The ASSERT stops the test when the count differs, so the fixed loop below never indexes past
    // the eight table rows or asks for a missing index.
    ASSERT_EQ (controller.getParameterCount(), 8);

    for (int32 index = 0; index < 8; ++index)
    {
        const auto& expected = expectedParameters[index];
        SCOPED_TRACE (expected.title);

        Vst::ParameterInfo info {};
        ASSERT_EQ (controller.getParameterInfo (index, info), kResultTrue);

        EXPECT_EQ (info.id, expected.number);
        EXPECT_EQ (vst3host::toAscii (info.title), expected.title);
        EXPECT_EQ (vst3host::toAscii (info.shortTitle), expected.shortTitle);
        EXPECT_EQ (vst3host::toAscii (info.units), expected.units);
        EXPECT_EQ (info.stepCount, expected.stepCount);
        EXPECT_EQ (info.defaultNormalizedValue, static_cast<double> (expected.defaultNormalised));
        EXPECT_EQ (info.flags, expected.flags);
        EXPECT_EQ (info.unitId, Vst::kRootUnitId);

        // On a fresh instance each parameter's current value must equal the default it advertises.
        EXPECT_EQ (controller.getParamNormalized (expected.number), info.defaultNormalizedValue);
        EXPECT_EQ (valueText (controller, expected.number, info.defaultNormalizedValue), expected.defaultText);
    }
}

TEST_F (Vst3Parameters, ValueTextsConvertBothWays)
{
    auto& controller = *instance->controller().get();

    for (const auto& entry : valueTexts)
    {
        SCOPED_TRACE (entry.text);
        EXPECT_EQ (valueText (controller, entry.number, entry.normalised), entry.text);

        Vst::String128 text {};
        vst3host::fromAscii (entry.text, text, 128);
        // Starts outside the 0 to 1 range, so a call that reports success without writing the
        // value fails the comparison below.
        Vst::ParamValue normalised = -1.0;
        ASSERT_EQ (controller.getParamValueByString (entry.number, text, normalised), kResultTrue);
        // Compared as floats within a few ULPs, because the text is rounded. For example, "0.300"
        // need only parse back to about 0.3f.
        EXPECT_FLOAT_EQ (static_cast<float> (normalised), entry.normalised);
    }
}

// One program gives the host one list with one unnamed program, and no program-change
// parameter among the eight.
TEST_F (Vst3Parameters, HostSeesOneRootUnitWithOneUnnamedProgram)
{
    const auto units = instance->controller().query<Vst::IUnitInfo>();
    ASSERT_TRUE (units);

    ASSERT_EQ (units->getUnitCount(), 1);
    Vst::UnitInfo unit {};
    ASSERT_EQ (units->getUnitInfo (0, unit), kResultTrue);
    EXPECT_EQ (unit.id, Vst::kRootUnitId);
    EXPECT_EQ (unit.parentUnitId, Vst::kNoParentUnitId);
    EXPECT_EQ (vst3host::toAscii (unit.name), "Root Unit");

    ASSERT_EQ (units->getProgramListCount(), 1);
    Vst::ProgramListInfo list {};
    ASSERT_EQ (units->getProgramListInfo (0, list), kResultTrue);
    // The expected list id is a fixed number. The unit must refer to the same id through
    // programListId.
    EXPECT_EQ (list.id, 1886548852);
    EXPECT_EQ (unit.programListId, list.id);
    EXPECT_EQ (vst3host::toAscii (list.name), "Factory Presets");
    EXPECT_EQ (list.programCount, 1);

    Vst::String128 programName {};
    // The buffer is filled first, so reading back an empty name proves the controller wrote it.
    vst3host::fromAscii ("not cleared", programName, 128);
    ASSERT_EQ (units->getProgramName (list.id, 0, programName), kResultTrue);
    EXPECT_EQ (vst3host::toAscii (programName), "");

    // The bound is re-read from the controller on each pass rather than assumed to be eight. None
    // of the parameters may be flagged as a program change.
    for (int32 index = 0; index < instance->controller()->getParameterCount(); ++index)
    {
        Vst::ParameterInfo info {};
        instance->controller()->getParameterInfo (index, info);
        EXPECT_EQ (info.flags & Vst::ParameterInfo::kIsProgramChange, 0);
    }
}
