#pragma once

#include "ShapingSettings.h"

#include <cstddef>

// The saturation curves applied to one channel's samples, built once for each instruction
// set: SSE2, which every x86-64 processor has, and AVX2, twice as wide, for processors
// that have it. Both compute the same bits; one is chosen when the module is loaded.
using ShapeFunction = void (*) (float* samples, size_t numSamples, const ShapingSettings& settings);

void shapeSamplesSse2 (float* samples, size_t numSamples, const ShapingSettings& settings);
void shapeSamplesAvx2 (float* samples, size_t numSamples, const ShapingSettings& settings);

// AVX2 when the processor and the operating system support it, else SSE2. Set while the
// module is loaded, so the audio thread only reads it.
extern const ShapeFunction widestShapeFunction;
