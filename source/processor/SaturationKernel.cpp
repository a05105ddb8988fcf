#include "SaturationKernel.h"

#include "saturation/ShapeFunctions.h"

#include <cmath>

void processSaturation (juce::dsp::AudioBlock<float>& block, float driveGain, float morph, int leftType, int rightType)
{
    static const auto shapeSamples = widestSaturationShapeFunction();

    const auto comp = 1.0f / std::sqrt (driveGain);

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        shapeSamples (block.getChannelPointer (channel), block.getNumSamples(), driveGain, morph, comp, leftType, rightType);
}
