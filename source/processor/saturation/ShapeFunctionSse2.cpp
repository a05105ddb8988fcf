/*
 * Builds the shaping loop for SSE2, the baseline instruction set of x86-64.
 */
#include "ShapeFunctions.h"
#include "ShapingLoop.h"

void shapeSamplesSse2 (float* samples, size_t numSamples, const ShapingSettings& settings)
{
    ShapingLoop::shapeSamples<xsimd::sse2> (samples, numSamples, settings);
}
