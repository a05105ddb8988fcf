#pragma once

#include "SimdTanh.h"

#include <xsimd/xsimd.hpp>

// The seven curves, each evaluated on a batch of samples at once for one instruction set.
// tanh follows glibc 2.36's tanhf step for step (SimdTanh.h); atan and exp come
// from xsimd; everything else is the plain arithmetic of the curves, each operation
// rounded by itself, so the algebraic curves give the same bits as a one-sample-at-a-time
// loop. No FMA instruction set is ever selected, so every instruction set computes the
// very same bits.
template <class Arch>
struct CurveMath
{
    using Batch = xsimd::batch<float, Arch>;

    // max and min with the sample second are the two compares of the clip to the letter:
    // max (-1, x) is -1 > x ? -1 : x, and min (1, y) is 1 < y ? 1 : y, so a NaN and a -0
    // pass through as they are.
    static Batch hardClip (Batch x)
    {
        const Batch one (1.0f);
        return xsimd::min (one, xsimd::max (-one, x));
    }

    struct Tanh
    {
        Batch operator() (Batch x) const
        {
            return SimdTanh<Arch>::tanh (x);
        }
    };

    struct HardClip
    {
        Batch operator() (Batch x) const
        {
            return hardClip (x);
        }
    };

    struct CubicSoftClip
    {
        Batch operator() (Batch x) const
        {
            const Batch ceiling (0.6666667f);
            const auto polynomial = x - ((x * x) * x) / Batch (3.0f);
            // A NaN fails both tests and lands on the negative ceiling.
            return xsimd::select (xsimd::abs (x) <= Batch (1.0f), polynomial,
                                  xsimd::select (x > Batch (0.0f), ceiling, -ceiling));
        }
    };

    struct Atan
    {
        Batch operator() (Batch x) const
        {
            return xsimd::atan (x) * Batch (0.63661975f);
        }
    };

    struct Rational
    {
        Batch operator() (Batch x) const
        {
            // At an infinity the quotient is infinity over infinity; the curve's limit there is
            // +-1. Finite samples never take that branch, so they keep their bits.
            return xsimd::select (xsimd::isinf (x), xsimd::copysign (Batch (1.0f), x),
                                  x / (xsimd::abs (x) + Batch (1.0f)));
        }
    };

    struct Exponential
    {
        Batch operator() (Batch x) const
        {
            return xsimd::copysign (Batch (1.0f) - xsimd::exp (-xsimd::abs (x)), x);
        }
    };

    // Asymmetric tanh, shifted so that it passes through zero. The bias comes from the
    // same tanh that shapes the samples, so silence gives exactly zero: (0 + 0.15) * 1.2
    // is exactly 0.18 in single precision, the argument of the bias.
    struct AsymTanh
    {
        AsymTanh() : bias (SimdTanh<Arch>::tanh (Batch (0.18f)))
        {
            const auto normaliser = Batch (1.0f) - xsimd::abs (bias);
            // Dividing by one changes no bit, so the guard can pick the divisor once.
            divisor = xsimd::select (normaliser > Batch (0.00001f), normaliser, Batch (1.0f));
        }

        Batch operator() (Batch x) const
        {
            const auto y = SimdTanh<Arch>::tanh ((x + Batch (0.15f)) * Batch (1.2f)) - bias;
            return hardClip (y / divisor);
        }

        Batch bias;
        Batch divisor;
    };
};
