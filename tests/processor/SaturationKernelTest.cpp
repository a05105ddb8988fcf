#include "ParameterIds.h"
#include "SaturationKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
float shape (float sample, float driveGain, float morph, int left, int right)
{
    float* channels[] = { &sample };
    juce::dsp::AudioBlock<float> block (channels, 1, 1);
    processSaturation (block, driveGain, morph, left, right);
    return sample;
}

float curveValue (int curve, float x)
{
    return shape (x, 1.0f, 0.0f, curve, curve);
}
} // namespace

TEST (SaturationKernel, ReferenceTableHoldsToSixDecimals)
{
    const float inputs[] = { -3.0f, -1.0f, -0.5f, 0.5f, 1.0f, 3.0f };
    const double expected[7][6] = {
        { -0.995055, -0.761594, -0.462117, 0.462117, 0.761594, 0.995055 },
        { -1, -1, -0.5, 0.5, 1, 1 },
        { -0.666667, -0.666667, -0.458333, 0.458333, 0.666667, 0.666667 },
        { -0.795167, -0.5, -0.295167, 0.295167, 0.5, 0.795167 },
        { -0.75, -0.5, -0.333333, 0.333333, 0.5, 0.75 },
        { -0.950213, -0.632121, -0.393469, 0.393469, 0.632121, 0.950213 },
        { -1, -1, -0.699596, 0.577461, 0.855158, 0.998733 },
    };

    for (int curve = 0; curve < 7; ++curve)
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR (curveValue (curve, inputs[i]), expected[curve][i], 5e-7) << "curve " << curve << " x " << inputs[i];
}
