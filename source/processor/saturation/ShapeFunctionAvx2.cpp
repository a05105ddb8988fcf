// Built with AVX2 enabled, and called only after the processor has been found to support
// it. Nothing else may live in this file: any function compiled here may use AVX2.
#include "ShapingLoop.h"
#include "ShapeFunctions.h"

void shapeSamplesAvx2 (float* samples, size_t numSamples, float driveGain, float morph, float comp, int leftType, int rightType)
{
    ShapingLoop::shapeSamples<xsimd::avx2> (samples, numSamples, driveGain, morph, comp, leftType, rightType);
}
