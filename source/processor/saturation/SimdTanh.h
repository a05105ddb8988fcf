#pragma once

#include <xsimd/xsimd.hpp>

#include <cstdint>

// Single-precision tanh on a batch of samples, computed the way glibc 2.36's tanhf (the C
// library of Debian 12) computes it, so that it gives the same bits: the classic
// identities on expm1,
//     |x| >= 1:  1 - 2 / (expm1 (2|x|) + 2)
//     |x| <  1:  -expm1 (-2|x|) / (expm1 (-2|x|) + 2)
// with expm1 reduced by multiples of ln 2 and a rational remainder. Every step is a
// single IEEE operation in a fixed order, so a lane's result depends on nothing but its
// input, whatever the batch width. Both branches run on every lane and a select keeps
// the one that lane needs.
template <class Arch>
struct SimdTanh
{
    using Batch = xsimd::batch<float, Arch>;
    using Ints = xsimd::batch<int32_t, Arch>;

    static Batch fromBits (uint32_t bits)
    {
        return Batch (xsimd::bit_cast<float> (bits));
    }

    // 2^k for whole numbers k well inside the normal range. xsimd 8 names the batch type
    // as the target of a bitwise cast and xsimd 13 the element type; both hand the cast on
    // to this kernel function, which takes the same arguments in either.
    static Batch powerOfTwo (Ints k)
    {
        return xsimd::kernel::bitwise_cast<Arch> ((k + Ints (127)) << 23, Batch {}, Arch {});
    }

    // expm1 (a), for the arguments tanh gives it: a >= 2, or a in (-2, 0).
    static Batch expm1 (Batch a)
    {
        const Batch one (1.0f);
        const Batch half (0.5f);
        const auto ln2Hi = fromBits (0x3f317180);
        const auto ln2Lo = fromBits (0x3717f7d1);
        const auto invLn2 = fromBits (0x3fb8aa3b);

        // a = k ln 2 + r, with ln 2 in two parts so that k times the high part is exact.
        const auto magnitude = xsimd::abs (a);
        const auto nearest = xsimd::to_float (xsimd::to_int (invLn2 * a + xsimd::copysign (half, a)));
        const auto k = xsimd::select (
            magnitude <= fromBits (0x3eb17218), Batch (0.0f),
            xsimd::select (magnitude < fromBits (0x3f851592), xsimd::copysign (one, a), nearest));
        const auto hi = a - k * ln2Hi;
        const auto lo = k * ln2Lo;
        const auto r = hi - lo;
        const auto correction = (hi - r) - lo;

        const auto halfR = half * r;
        const auto halfRSquared = r * halfR;
        const auto r1 = one
                        + halfRSquared
                              * (Batch (-3.3333335072e-02f)
                                 + halfRSquared
                                       * (Batch (1.5873016091e-03f)
                                          + halfRSquared
                                                * (Batch (-7.9365076090e-05f)
                                                   + halfRSquared
                                                         * (Batch (4.0082177293e-06f)
                                                            + halfRSquared * Batch (-2.0109921195e-07f)))));
        const auto t = Batch (3.0f) - r1 * halfR;
        auto e = halfRSquared * ((r1 - t) / (Batch (6.0f) - r * t));
        e = (r * (e - correction) - correction) - halfRSquared;

        // Putting 2^k back: each range of k rounds in its own order.
        const auto forZero = r - e;
        const auto forMinusOne = half * (r - e) - half;
        const auto wholeK = xsimd::to_int (k);
        const auto scale = powerOfTwo (wholeK);
        const auto forNegative = (one - (e - r)) * scale - one;
        const auto forPositive = ((one - powerOfTwo (-wholeK)) - (e - r)) * scale;

        return xsimd::select (
            k > Batch (0.0f), forPositive,
            xsimd::select (k == Batch (0.0f), forZero, xsimd::select (k == Batch (-1.0f), forMinusOne, forNegative)));
    }

    static Batch tanh (Batch x)
    {
        const Batch one (1.0f);
        const Batch two (2.0f);

        const auto magnitude = xsimd::abs (x);
        const auto large = magnitude >= one;
        const auto t = expm1 (xsimd::select (large, two * magnitude, Batch (-2.0f) * magnitude));
        const auto quotient = xsimd::select (large, two, -t) / (t + two);
        auto z = xsimd::select (large, one - quotient, quotient);
        z = xsimd::select (magnitude >= Batch (22.0f), one, z);
        z = xsimd::copysign (z, x);
        // Far below one ulp of x, tanh x is x itself; this also keeps the sign of zero.
        return xsimd::select (magnitude < Batch (0x1p-25f), x, z);
    }
};
