#include "ShapeFunctions.h"

namespace
{
ShapeFunction chooseWidestShapeFunction()
{
    // This runs while the module is being loaded, possibly before the runtime has asked the
    // processor what it supports, so it asks first.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") ? shapeSamplesAvx2 : shapeSamplesSse2;
}
} // namespace

const ShapeFunction widestShapeFunction = chooseWidestShapeFunction();
