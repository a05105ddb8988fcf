#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

// The 20 Hz Butterworth high-pass that removes DC, one filter per channel, both on one design.
//
// Up to 192 kHz it is designed and run in single precision, as every session at those rates
// has always sounded. Above that rate the poles of a 20 Hz high-pass crowd 1 so closely that
// float coefficients put one on the unit circle (from about 364 kHz: the filter integrates DC
// instead of removing it) or outside it (the output grows without bound), and a float state
// could not hold the difference anyway. There the same design is computed and run in double.
class DcFilters
{
public:
    static constexpr int numChannels = 2;

    // Designs the high-pass for the rate and hands it to both filters. While the precision
    // stays, their state is kept, so that a new rate continues from where the last block left
    // off; filters that take over in the other precision start from silence.
    void prepare (double sampleRate);

    // Calls process with the array of filters in the precision that the last rate needs.
    template <typename Process>
    void withFilters (Process&& process)
    {
        if (runsInDouble)
            process (doubleFilters);
        else
            process (floatFilters);
    }

private:
    // Until the first prepare, both pass the signal unchanged.
    std::array<juce::dsp::IIR::Filter<float>, numChannels> floatFilters;
    std::array<juce::dsp::IIR::Filter<double>, numChannels> doubleFilters;
    bool runsInDouble = false;
};
