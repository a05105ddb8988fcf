#pragma once

#include "CurveList.h"

// What the shaping loop needs for one block: the same for every sample and every channel.
struct ShapingSettings
{
    float driveGain;
    float morph;
    // Brings the driven level back down: 1 / sqrt (driveGain).
    float compensation;
    SaturationCurve left;
    SaturationCurve right;
};
