/*
 * Turns the two curve indexes into SaturationCurve values and shapes each channel of the block
 * with settings built once per call.
 */
#include "SaturationKernel.h"

#include "saturation/ShapeFunctions.h"

#include <cmath>

namespace
{
// Any index outside the list is tanh.
SaturationCurve curveFromIndex (int index)
{
    return index >= 0 && index < numSaturationCurves ? static_cast<SaturationCurve> (index) : SaturationCurve::tanh;
}
} // namespace

void processSaturation (juce::dsp::AudioBlock<float>& block, float driveGain, float morph, int leftType, int rightType)
{
    // At the default 6 dB, driveGain ≈ 1.995, so the compensation is ≈ 0.708.
    const ShapingSettings settings { driveGain, morph, 1.0f / std::sqrt (driveGain), curveFromIndex (leftType),
                                     curveFromIndex (rightType) };

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        widestShapeFunction (block.getChannelPointer (channel), block.getNumSamples(), settings);
}
