// Built with AVX2 enabled, and called only after the processor has been found to support
// it. Nothing else may live in this file: any function compiled here may use AVX2.
#include "ShapeFunctions.h"
#include "ShapingLoop.h"

void shapeSamplesAvx2 (float* samples, size_t numSamples, const ShapingSettings& settings)
{
    ShapingLoop::shapeSamples<xsimd::avx2> (samples, numSamples, settings);
}
