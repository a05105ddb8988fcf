#pragma once

#include "CurveMath.h"
#include "ShapingSettings.h"

#include <cstddef>
#include <type_traits>

// The shaping loop for one instruction set. Every function here is a template on the
// instruction set, so the copies built for different instruction sets never share a
// symbol and the linker cannot swap one for another.
namespace ShapingLoop
{
// Calls fn with the curve object for a curve.
template <class Arch, typename Fn>
void withCurve (SaturationCurve curve, Fn&& fn)
{
    using Curves = CurveMath<Arch>;

    switch (curve)
    {
        case SaturationCurve::tanh: fn (typename Curves::Tanh {}); break;
        case SaturationCurve::hardClip: fn (typename Curves::HardClip {}); break;
        case SaturationCurve::cubicSoftClip: fn (typename Curves::CubicSoftClip {}); break;
        case SaturationCurve::atan: fn (typename Curves::Atan {}); break;
        case SaturationCurve::rational: fn (typename Curves::Rational {}); break;
        case SaturationCurve::exponential: fn (typename Curves::Exponential {}); break;
        case SaturationCurve::asymTanh: fn (typename Curves::AsymTanh {}); break;
    }
}

// One loop per pair of curves, so that nothing in it branches on a curve.
template <class Arch, typename Left, typename Right>
void shapePair (
    float* samples, size_t numSamples, const ShapingSettings& settings, const Left& left, const Right& right)
{
    using Batch = typename CurveMath<Arch>::Batch;

    const Batch drive (settings.driveGain);
    const Batch morphs (settings.morph);
    const Batch compensations (settings.compensation);

    const auto shape = [&] (Batch s)
    {
        const auto x = drive * s;
        const auto m = left (x);
        // The curves are pure functions, so equal curves are evaluated once; the crossfade
        // still runs in full, since it decides the sign of a zero result.
        Batch e = m;
        if constexpr (! std::is_same_v<Left, Right>)
            e = right (x);
        return ((e - m) * morphs + m) * compensations;
    };

    size_t i = 0;

    for (; i + Batch::size <= numSamples; i += Batch::size)
        shape (Batch::load_unaligned (samples + i)).store_unaligned (samples + i);

    // The last few samples go through a zero-padded batch: every lane is computed on its
    // own, so they come out exactly as they would inside a full batch.
    if (i < numSamples)
    {
        alignas (Arch::alignment()) float tail[Batch::size] = {};
        const auto numLeft = numSamples - i;

        for (size_t j = 0; j < numLeft; ++j)
            tail[j] = samples[i + j];

        shape (Batch::load_aligned (tail)).store_aligned (tail);

        for (size_t j = 0; j < numLeft; ++j)
            samples[i + j] = tail[j];
    }
}

template <class Arch>
void shapeSamples (float* samples, size_t numSamples, const ShapingSettings& settings)
{
    withCurve<Arch> (settings.left,
                     [&] (const auto& left)
                     {
                         withCurve<Arch> (settings.right, [&] (const auto& right)
                                          { shapePair<Arch> (samples, numSamples, settings, left, right); });
                     });
}
} // namespace ShapingLoop
