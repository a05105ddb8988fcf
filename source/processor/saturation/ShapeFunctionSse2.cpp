#include "ShapeFunctions.h"
#include "ShapingLoop.h"

void shapeSamplesSse2 (float* samples, size_t numSamples, const ShapingSettings& settings)
{
    ShapingLoop::shapeSamples<xsimd::sse2> (samples, numSamples, settings);
}

ShapeFunction widestShapeFunction()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") ? shapeSamplesAvx2 : shapeSamplesSse2;
}
