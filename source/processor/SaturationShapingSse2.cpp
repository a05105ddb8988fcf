/*
 * The SSE2 entry into the shared shaping loop, a build-time check that the loop numbers the curves
 * as SaturationCurve does, and the choice between the AVX2 and the SSE2 entry at run time.
 */
#include "SaturationShaping.h"
#include "SaturationTargets.h"

#include "ParameterIds.h"

namespace
{
constexpr bool sameIndex (SaturationCurve curve, SaturationShaping::CurveIndex index)
{
    return static_cast<int> (curve) == static_cast<int> (index);
}

// The curve indexes pass into the loop as plain ints, so if either enum is reordered the build
// fails here.
static_assert (sameIndex (SaturationCurve::tanh, SaturationShaping::CurveIndex::tanh)
               && sameIndex (SaturationCurve::hardClip, SaturationShaping::CurveIndex::hardClip)
               && sameIndex (SaturationCurve::cubicSoftClip, SaturationShaping::CurveIndex::cubicSoftClip)
               && sameIndex (SaturationCurve::atan, SaturationShaping::CurveIndex::atan)
               && sameIndex (SaturationCurve::rational, SaturationShaping::CurveIndex::rational)
               && sameIndex (SaturationCurve::exponential, SaturationShaping::CurveIndex::exponential)
               && sameIndex (SaturationCurve::asymTanh, SaturationShaping::CurveIndex::asymTanh),
               "the shaping loop must number the curves as the parameters do");
} // namespace

void shapeSamplesSse2 (float* samples, size_t numSamples, float driveGain, float morph, float comp, int leftType, int rightType)
{
    // Instantiates the shared loop for xsimd's SSE2 batch type.
    SaturationShaping::shapeSamples<xsimd::sse2> (samples, numSamples, driveGain, morph, comp, leftType, rightType);
}

SaturationShapeFunction widestSaturationShapeFunction()
{
    // Sets up the CPU-feature data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    // SSE2 is the fallback because every x86-64 processor has it.
    return __builtin_cpu_supports ("avx2") ? shapeSamplesAvx2 : shapeSamplesSse2;
}
