#include "DcFilters.h"

namespace
{
constexpr double cutoffHz = 20.0;
constexpr double highestSinglePrecisionRate = 192000.0;

// Gives both filters the new coefficients. JUCE's filter would rebuild (and allocate) its
// state at its next sample when the order changes; doing it here keeps that off the audio
// thread. With the same order the state is kept, as the filter itself would keep it.
template <typename SampleType>
void setCoefficients (std::array<juce::dsp::IIR::Filter<SampleType>, DcFilters::numChannels>& filters,
                      double sampleRate,
                      bool clearState)
{
    const auto coefficients = juce::dsp::IIR::Coefficients<SampleType>::makeHighPass (
        sampleRate, static_cast<SampleType> (cutoffHz));

    for (auto& filter : filters)
    {
        const auto orderChanges = filter.coefficients->getFilterOrder() != coefficients->getFilterOrder();
        filter.coefficients = coefficients;

        if (orderChanges || clearState)
            filter.reset();
    }
}
} // namespace

void DcFilters::prepare (double sampleRate)
{
    const auto inDouble = sampleRate > highestSinglePrecisionRate;
    const auto precisionChanges = inDouble != runsInDouble;
    runsInDouble = inDouble;

    if (inDouble)
        setCoefficients (doubleFilters, sampleRate, precisionChanges);
    else
        setCoefficients (floatFilters, sampleRate, precisionChanges);
}
