// The fast saturation kernel against the plain per-sample kernel with its curves evaluated
// in double precision and rounded once, so that the measure does not move with the C
// library's version. For every pair of curves, sixteen settings (drive 0, 6, 18 and
// 36 dB, morph 0, 0.3, 0.5 and 1) share one grid of 2^20 inputs over [-4, 4]: each
// setting takes every sixteenth point from its own offset, so each one spans the whole
// range and together they cover every point. Every setting also gets the special values.

#include "ParameterIds.h"
#include "ReferenceKernel.h"
#include "SaturationKernel.h"
#include "saturation/ShapeFunctions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace
{
constexpr std::array<float, 4> drivesDb { 0.0f, 6.0f, 18.0f, 36.0f };
constexpr std::array<float, 4> morphs { 0.0f, 0.3f, 0.5f, 1.0f };
constexpr int numSettings = static_cast<int> (drivesDb.size() * morphs.size());
constexpr int gridSize = 1 << 20;
constexpr int gridPointsPerSetting = gridSize / numSettings;
constexpr double gridLimit = 4.0;
static_assert (gridSize >= 1000000, "every pair of curves must see at least a million inputs");

constexpr float ulpTolerance = 2.0f;
constexpr float absoluteTolerance = 2.4e-7f;

const std::array<const char*, numSaturationCurves> curveIdentifiers { "tanh",    "hardClip", "cubicSoftClip",
                                                                      "atan",    "rational", "exponential",
                                                                      "asymTanh" };

std::vector<float> specialValues()
{
    constexpr auto infinity = std::numeric_limits<float>::infinity();
    constexpr auto smallestSubnormal = std::numeric_limits<float>::denorm_min();
    constexpr auto largeSubnormal = 1.0e-39f;

    return { 0.0f,
             -0.0f,
             1.0f,
             -1.0f,
             std::numeric_limits<float>::quiet_NaN(),
             infinity,
             -infinity,
             smallestSubnormal,
             -smallestSubnormal,
             largeSubnormal,
             -largeSubnormal,
             std::numeric_limits<float>::min(),
             std::numeric_limits<float>::max(),
             -std::numeric_limits<float>::max() };
}

std::vector<float> inputsForSetting (int setting)
{
    auto inputs = specialValues();

    for (int point = 0; point < gridPointsPerSetting; ++point)
    {
        const auto gridIndex = point * numSettings + setting;
        inputs.push_back (static_cast<float> (-gridLimit + 2.0 * gridLimit * (gridIndex + 0.5) / gridSize));
    }

    return inputs;
}

// Both kernels shape the same inputs, laid out over two channels of equal, odd length so
// that the channel loop and the samples past the last full batch are exercised as well.
struct KernelOutputs
{
    std::vector<float> inputs;
    std::vector<float> fast;
    std::vector<float> reference;
};

void runKernel (std::vector<float>& samples, bool fast, float driveGain, float morph, int left, int right)
{
    const auto channelLength = samples.size() / 2;
    std::array<float*, 2> channels { samples.data(), samples.data() + channelLength };
    juce::dsp::AudioBlock<float> block (channels.data(), channels.size(), channelLength);

    if (fast)
        processSaturation (block, driveGain, morph, left, right);
    else
        referenceSaturationInDouble (block, driveGain, morph, left, right);
}

KernelOutputs shapeWithBoth (int setting, int left, int right)
{
    const auto driveGain = juce::Decibels::decibelsToGain (drivesDb[static_cast<size_t> (setting) / morphs.size()]);
    const auto morph = morphs[static_cast<size_t> (setting) % morphs.size()];

    KernelOutputs outputs;
    outputs.inputs = inputsForSetting (setting);
    if (outputs.inputs.size() % 2 != 0)
        outputs.inputs.pop_back();

    outputs.fast = outputs.inputs;
    outputs.reference = outputs.inputs;

    // The processor runs the kernel with subnormals flushed, and so do both kernels here.
    juce::ScopedNoDenormals noDenormals;
    runKernel (outputs.fast, true, driveGain, morph, left, right);
    runKernel (outputs.reference, false, driveGain, morph, left, right);
    return outputs;
}

std::string settingName (int setting)
{
    return "drive " + std::to_string (drivesDb[static_cast<size_t> (setting) / morphs.size()]) + " dB, morph "
           + std::to_string (morphs[static_cast<size_t> (setting) % morphs.size()]);
}

float ulpOf (float value)
{
    const auto magnitude = std::abs (value);
    return std::nextafter (magnitude, std::numeric_limits<float>::infinity()) - magnitude;
}

bool isSilence (float input)
{
    const auto kind = std::fpclassify (input);
    return kind == FP_ZERO || kind == FP_SUBNORMAL;
}

bool sameBits (float a, float b)
{
    return juce::readUnaligned<uint32_t> (&a) == juce::readUnaligned<uint32_t> (&b);
}

// Hands every input of every setting, with what each kernel made of it, to check; stops
// at the first fatal failure, so one fault gives one message.
template <typename Check>
void forEveryOutput (int left, int right, Check&& check)
{
    for (int setting = 0; setting < numSettings; ++setting)
    {
        const auto outputs = shapeWithBoth (setting, left, right);
        SCOPED_TRACE (settingName (setting));

        for (size_t i = 0; i < outputs.inputs.size(); ++i)
        {
            check (outputs.inputs[i], outputs.fast[i], outputs.reference[i]);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}

using CurvePair = std::tuple<int, int>;

std::string pairName (const testing::TestParamInfo<CurvePair>& info)
{
    return std::string (curveIdentifiers[static_cast<size_t> (std::get<0> (info.param))]) + "_"
           + curveIdentifiers[static_cast<size_t> (std::get<1> (info.param))];
}

class FastKernelAgainstReference : public testing::TestWithParam<CurvePair>
{
};

TEST_P (FastKernelAgainstReference, StaysWithinTwoUlpOrAbsoluteBoundAndAgreesOnNaNAndSilence)
{
    const auto [left, right] = GetParam();
    double worstUlp = 0.0;
    double worstAbsolute = 0.0;
    size_t numCompared = 0;

    forEveryOutput (left, right,
                    [&] (float input, float fast, float reference)
                    {
                        ASSERT_EQ (std::isnan (fast), std::isnan (reference)) << "input " << input;
                        if (std::isnan (reference))
                            return;

                        if (isSilence (input))
                        {
                            ASSERT_TRUE (sameBits (fast, reference))
                                << "input " << input << ": " << fast << " vs " << reference;
                        }

                        const auto difference = std::abs (static_cast<double> (fast) - reference);
                        const auto tolerance = std::max (ulpTolerance * ulpOf (reference), absoluteTolerance);
                        ASSERT_LE (difference, tolerance) << "input " << input << ": " << fast << " vs " << reference;

                        worstUlp = std::max (worstUlp, difference / ulpOf (reference));
                        worstAbsolute = std::max (worstAbsolute, difference);
                        ++numCompared;
                    });

    EXPECT_GE (numCompared, static_cast<size_t> (gridSize));
    RecordProperty ("worstUlp", juce::String (worstUlp, 2).toStdString());
    RecordProperty ("worstAbsoluteError", juce::String (worstAbsolute, 3, true).toStdString());
}

INSTANTIATE_TEST_SUITE_P (EveryCurvePair,
                          FastKernelAgainstReference,
                          testing::Combine (testing::Range (0, numSaturationCurves),
                                            testing::Range (0, numSaturationCurves)),
                          pairName);

// Hard clip, cubic and rational curves use no transcendental function, so the fast kernel
// must reproduce the reference bit for bit (any NaN matching any NaN).
class AlgebraicCurvesAgainstReference : public testing::TestWithParam<CurvePair>
{
};

TEST_P (AlgebraicCurvesAgainstReference, MatchBitForBit)
{
    const auto [left, right] = GetParam();

    forEveryOutput (left, right,
                    [] (float input, float fast, float reference)
                    {
                        const auto bothNaN = std::isnan (fast) && std::isnan (reference);
                        ASSERT_TRUE (bothNaN || sameBits (fast, reference))
                            << "input " << input << ": " << fast << " vs " << reference;
                    });
}

const auto algebraicCurves = testing::Values (static_cast<int> (SaturationCurve::hardClip),
                                              static_cast<int> (SaturationCurve::cubicSoftClip),
                                              static_cast<int> (SaturationCurve::rational));

INSTANTIATE_TEST_SUITE_P (AlgebraicCurvePairs,
                          AlgebraicCurvesAgainstReference,
                          testing::Combine (algebraicCurves, algebraicCurves),
                          pairName);

// The kernel runs the AVX2 build where the processor has it and the SSE2 build elsewhere;
// a session must sound the same on every machine, so both must give the same bits.
TEST (SaturationInstructionSets, Sse2AndAvx2BuildsGiveTheSameBits)
{
    if (widestShapeFunction != shapeSamplesAvx2)
        GTEST_SKIP() << "this processor has no AVX2";

    juce::ScopedNoDenormals noDenormals;

    for (int left = 0; left < numSaturationCurves; ++left)
    {
        for (int right = 0; right < numSaturationCurves; ++right)
        {
            for (int setting = 0; setting < numSettings; ++setting)
            {
                const auto driveGain = juce::Decibels::decibelsToGain (
                    drivesDb[static_cast<size_t> (setting) / morphs.size()]);
                const auto morph = morphs[static_cast<size_t> (setting) % morphs.size()];
                const ShapingSettings settings { driveGain, morph, 1.0f / std::sqrt (driveGain),
                                                 static_cast<SaturationCurve> (left),
                                                 static_cast<SaturationCurve> (right) };
                const auto inputs = inputsForSetting (setting);

                auto sse2 = inputs;
                auto avx2 = inputs;
                shapeSamplesSse2 (sse2.data(), sse2.size(), settings);
                shapeSamplesAvx2 (avx2.data(), avx2.size(), settings);

                SCOPED_TRACE (std::string (curveIdentifiers[static_cast<size_t> (left)]) + " and "
                              + curveIdentifiers[static_cast<size_t> (right)] + ", " + settingName (setting));

                for (size_t i = 0; i < inputs.size(); ++i)
                {
                    const auto bothNaN = std::isnan (sse2[i]) && std::isnan (avx2[i]);
                    ASSERT_TRUE (bothNaN || sameBits (sse2[i], avx2[i]))
                        << "input " << inputs[i] << ": " << sse2[i] << " vs " << avx2[i];
                }
            }
        }
    }
}
} // namespace
