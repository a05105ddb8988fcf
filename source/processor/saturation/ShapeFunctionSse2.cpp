#include "ShapingLoop.h"
#include "ShapeFunctions.h"

void shapeSamplesSse2 (float* samples, size_t numSamples, float driveGain, float morph, float comp, int leftType, int rightType)
{
    ShapingLoop::shapeSamples<xsimd::sse2> (samples, numSamples, driveGain, morph, comp, leftType, rightType);
}

SaturationShapeFunction widestSaturationShapeFunction()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") ? shapeSamplesAvx2 : shapeSamplesSse2;
}
