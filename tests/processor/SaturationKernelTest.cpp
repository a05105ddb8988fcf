/*
 * Pins down processSaturation sample by sample: a table of bare curve values, the morph crossfade,
 * the 1 / sqrt(drive) compensation, an exact positive zero at silence, NaN and infinity handling,
 * out-of-range curve indices and block offsets. shape runs the kernel on a single one-sample
 * block, and curveValue reduces it to a bare curve. Most tests compare the kernel against other
 * kernel calls with exact equality, sweeping the shared drives, samples and morphs grids, so they
 * hold the kernel's own rounding fixed rather than a tolerance.
 */
#include "SaturationKernel.h"
#include "ParameterIds.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace
{
// processSaturation writes in place, so the local sample holds the result once the call returns.
float shape (float sample, float driveGain, float morph, int left, int right)
{
    float* channels[] = { &sample };
    juce::dsp::AudioBlock<float> block (channels, 1, 1);
    processSaturation (block, driveGain, morph, left, right);
    return sample;
}

// With a drive gain of 1 the compensation is exactly 1, and with equal curves the
// crossfade adds m to a zero difference, so this is the bare curve value.
float curveValue (int curve, float x)
{
    return shape (x, 1.0f, 0.0f, curve, curve);
}

// Matches the kernel's gain compensation: a drive gain of 4 gives 0.5.
float compensation (float driveGain)
{
    return 1.0f / std::sqrt (driveGain);
}

// 0, 6, 17.37 and 36 dB as linear gains.
const std::vector<float> drives { 1.0f, juce::Decibels::decibelsToGain (6.0f), juce::Decibels::decibelsToGain (17.37f),
                                  juce::Decibels::decibelsToGain (36.0f) };

// Both signs, values past ±1 where the clipping curves change branch, tiny values near zero, and
// exact zero.
const std::vector<float> samples { -3.0f, -1.1f, -1.0f, -0.5f, -0.013f, 0.0f, 0.02f, 0.5f, 0.77f, 1.0f, 1.7f, 5.0f };

const std::vector<float> morphs { 0.0f, 0.25f, 0.5f, 0.731f, 1.0f };
} // namespace

// Rows follow curve indices 0 to 6. The 5e-7 tolerance is half a unit in the sixth decimal. For
// example, row 4 at x = 3 gives 3 / (3 + 1) = 0.75. Only row 6 is not odd-symmetric.
TEST (SaturationKernel, ReferenceTableHoldsToSixDecimals)
{
    const float inputs[] = { -3.0f, -1.0f, -0.5f, 0.5f, 1.0f, 3.0f };
    const double expected[7][6] = {
        { -0.995055, -0.761594, -0.462117, 0.462117, 0.761594, 0.995055 },
        { -1, -1, -0.5, 0.5, 1, 1 },
        { -0.666667, -0.666667, -0.458333, 0.458333, 0.666667, 0.666667 },
        { -0.795167, -0.5, -0.295167, 0.295167, 0.5, 0.795167 },
        { -0.75, -0.5, -0.333333, 0.333333, 0.5, 0.75 },
        { -0.950213, -0.632121, -0.393469, 0.393469, 0.632121, 0.950213 },
        { -1, -1, -0.699596, 0.577461, 0.855158, 0.998733 },
    };

    for (int curve = 0; curve < 7; ++curve)
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR (curveValue (curve, inputs[i]), expected[curve][i], 5e-7)
                << "curve " << curve << " x " << inputs[i];
}

TEST (SaturationKernel, BlendsTanhAndAsymmetricTanhAtSixDecibels)
{
    // About 1.995 as a linear gain, so the compensation is about 0.708.
    const auto driveGain = juce::Decibels::decibelsToGain (6.0f);

    EXPECT_NEAR (shape (0.5f, driveGain, 0.5f, 0, 6), 0.571659, 5e-7);
    // The larger magnitude on the negative side comes from the asymmetric curve in the blend.
    EXPECT_NEAR (shape (-0.5f, driveGain, 0.5f, 0, 6), -0.623204, 5e-7);
}

TEST (SaturationKernel, ZeroInGivesPositiveZeroOutForEveryCurvePairAndMorph)
{
    // Both signed zeros, every drive, morph and curve pair: the output must be +0, never -0.
    for (const auto zero : { 0.0f, -0.0f })
        for (const auto driveGain : drives)
            for (const auto morph : morphs)
                for (int left = 0; left < numSaturationCurves; ++left)
                    for (int right = 0; right < numSaturationCurves; ++right)
                    {
                        SCOPED_TRACE (std::to_string (left) + "/" + std::to_string (right) + " morph "
                                      + std::to_string (morph) + (std::signbit (zero) ? " in -0" : " in +0"));
                        const auto out = shape (zero, driveGain, morph, left, right);
                        EXPECT_EQ (out, 0.0f);
                        EXPECT_FALSE (std::signbit (out));
                    }
}

// The bias tanh(0.18) has to come from the same run-time tanhf that shapes the signal;
// a compile-time folded constant is one ulp off and leaves a tiny offset at silence.
TEST (SaturationKernel, AsymmetricTanhIsExactlyZeroAtSilenceForEveryDrive)
{
    const auto asymTanh = static_cast<int> (SaturationCurve::asymTanh);

    // The 0.25 dB steps add up exactly in float, so the sweep hits 0, 0.25, …, 36 dB without
    // drift.
    for (float driveDb = 0.0f; driveDb <= 36.0f; driveDb += 0.25f)
    {
        const auto driveGain = juce::Decibels::decibelsToGain (driveDb);

        for (const auto zero : { 0.0f, -0.0f })
        {
            const auto alone = shape (zero, driveGain, 0.0f, asymTanh, asymTanh);
            EXPECT_EQ (alone, 0.0f) << "drive " << driveDb << " dB";
            EXPECT_FALSE (std::signbit (alone)) << "drive " << driveDb << " dB";
            // At morph 1 with tanh on the left, the crossfade lands fully on the asymmetric curve
            // and must still give exactly zero.
            EXPECT_EQ (shape (zero, driveGain, 1.0f, 0, asymTanh), 0.0f) << "drive " << driveDb << " dB";
        }
    }
}

TEST (SaturationKernel, NaNPassesThroughEveryCurveButCubicSoftClip)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto cubic = static_cast<int> (SaturationCurve::cubicSoftClip);

    for (int curve = 0; curve < numSaturationCurves; ++curve)
    {
        const auto out = curveValue (curve, nan);

        // NaN fails both the |x| <= 1 test and x > 0, so the cubic curve falls to its negative
        // ceiling.
        if (curve == cubic)
            EXPECT_EQ (out, -0.6666667f);
        else
            EXPECT_TRUE (std::isnan (out)) << "curve " << curve;
    }

    for (int left = 0; left < numSaturationCurves; ++left)
        for (int right = 0; right < numSaturationCurves; ++right)
        {
            // A drive of 4 gives a compensation of 0.5, hence -0.6666667 * 0.5 when both sides are
            // cubic. One NaN side is enough to make the crossfade NaN.
            const auto out = shape (nan, 4.0f, 0.5f, left, right);

            if (left == cubic && right == cubic)
                EXPECT_EQ (out, -0.6666667f * 0.5f);
            else
                EXPECT_TRUE (std::isnan (out)) << left << "/" << right;
        }
}

// A sample near the largest float, driven, becomes an infinity. Every curve has a finite
// end there, and none may make a NaN of it: a NaN would reach the filters that follow.
TEST (SaturationKernel, EveryCurveReachesItsEndAtInfinityAndAtTheLargestFloat)
{
    // The cubic curve ends at 2/3 and every other curve at 1. The static_assert keeps this array
    // in step with the curve count.
    const float ends[] = { 1.0f, 1.0f, 0.6666667f, 1.0f, 1.0f, 1.0f, 1.0f };
    static_assert (std::size (ends) == numSaturationCurves);

    constexpr auto infinity = std::numeric_limits<float>::infinity();
    constexpr auto largest = std::numeric_limits<float>::max();

    for (int curve = 0; curve < numSaturationCurves; ++curve)
        for (const auto driveGain : drives)
            for (const auto x : { infinity, -infinity, largest, -largest })
            {
                SCOPED_TRACE ("curve " + std::to_string (curve) + " drive " + std::to_string (driveGain) + " x "
                              + std::to_string (x));
                // At a drive of 1 the largest float stays finite. There each curve must already
                // sit at its end within EXPECT_FLOAT_EQ's four-ulp tolerance.
                EXPECT_FLOAT_EQ (shape (x, driveGain, 0.0f, curve, curve),
                                 std::copysign (ends[curve], x) * compensation (driveGain));
            }
}

TEST (SaturationKernel, CubicSoftClipUsesThePolynomialUpToExactlyOne)
{
    const auto cubic = static_cast<int> (SaturationCurve::cubicSoftClip);
    const auto justAboveOne = std::nextafter (1.0f, 2.0f);

    // The two constants are adjacent floats, so the cases below tell the polynomial branch (1 -
    // 1/3 rounds to 0.6666666) from the ceiling branch.
    ASSERT_EQ (0.6666666f, std::nextafter (0.6666667f, 0.0f));

    struct Case
    {
        float x;
        float expected;
    };

    const Case cases[] = {
        { 1.0f, 0.6666666f },           { -1.0f, -0.6666666f }, { justAboveOne, 0.6666667f },
        { -justAboveOne, -0.6666667f }, { 1.0e6f, 0.6666667f }, { -1.0e6f, -0.6666667f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (curveValue (cubic, c.x), c.expected) << "x " << c.x;
}

TEST (SaturationKernel, CurveIndexOutsideTheListIsTanh)
{
    const auto atan = static_cast<int> (SaturationCurve::atan);

    // Any index outside 0 to 6, including the int extremes, must act as curve 0. A morph of 0.4
    // makes both sides count.
    for (const auto index : { -1, 7, 100, INT_MIN, INT_MAX })
        for (const auto driveGain : drives)
            for (const auto x : samples)
            {
                SCOPED_TRACE ("index " + std::to_string (index) + " x " + std::to_string (x));
                EXPECT_EQ (shape (x, driveGain, 0.4f, index, atan), shape (x, driveGain, 0.4f, 0, atan));
                EXPECT_EQ (shape (x, driveGain, 0.4f, atan, index), shape (x, driveGain, 0.4f, atan, 0));
            }
}

TEST (SaturationKernel, MorphEndsSelectOneCurveThroughTheCrossfade)
{
    for (const auto driveGain : drives)
        for (const auto x : samples)
            for (int left = 0; left < numSaturationCurves; ++left)
                for (int right = 0; right < numSaturationCurves; ++right)
                {
                    const auto comp = compensation (driveGain);
                    const auto m = curveValue (left, driveGain * x);
                    const auto e = curveValue (right, driveGain * x);

                    SCOPED_TRACE (std::to_string (left) + "/" + std::to_string (right) + " x " + std::to_string (x));
                    EXPECT_EQ (shape (x, driveGain, 0.0f, left, right), m * comp);
                    // Written as the crossfade computes it: (e - m) + m can differ from e by
                    // rounding, so comparing with e * comp could fail.
                    EXPECT_EQ (shape (x, driveGain, 1.0f, left, right), ((e - m) + m) * comp);
                }
}

TEST (SaturationKernel, EqualCurvesIgnoreMorph)
{
    for (const auto driveGain : drives)
        for (const auto x : samples)
            for (int curve = 0; curve < numSaturationCurves; ++curve)
            {
                // With equal curves, e - m is exactly zero, so every morph must give m * comp bit
                // for bit.
                const auto expected = curveValue (curve, driveGain * x) * compensation (driveGain);

                for (const auto morph : morphs)
                    EXPECT_EQ (shape (x, driveGain, morph, curve, curve), expected)
                        << "curve " << curve << " x " << x << " morph " << morph;
            }
}

TEST (SaturationKernel, ProcessesEveryChannelFromTheBlockStart)
{
    std::vector<float> left { 0.1f, -0.4f, 0.9f, -1.3f };
    std::vector<float> right { -0.7f, 0.25f, 2.0f, 0.0f };
    const auto originalLeft = left;
    const auto originalRight = right;
    float* channels[] = { left.data(), right.data() };

    // Two channels, starting at sample index 1 for 3 samples, so index 0 of each vector lies
    // outside the block.
    juce::dsp::AudioBlock<float> block (channels, 2, 1, 3);
    processSaturation (block, 2.0f, 0.3f, 3, 5);

    EXPECT_EQ (left[0], originalLeft[0]);
    EXPECT_EQ (right[0], originalRight[0]);

    // Each processed sample must equal the one-sample result, so channels and positions do not
    // affect one another.
    for (size_t i = 1; i < left.size(); ++i)
    {
        EXPECT_EQ (left[i], shape (originalLeft[i], 2.0f, 0.3f, 3, 5));
        EXPECT_EQ (right[i], shape (originalRight[i], 2.0f, 0.3f, 3, 5));
    }
}
