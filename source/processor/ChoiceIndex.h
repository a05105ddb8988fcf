#pragma once

#include <atomic>

// A choice parameter's raw value is its index as a float. Readers truncate it toward zero
// and clamp it to the valid indexes. The clamp comes first, in float, because converting a
// NaN or a value beyond int's range to int is undefined; NaN gives 0.
inline int choiceIndex (const std::atomic<float>& raw, int numChoices)
{
    const auto value = raw.load();
    if (! (value > 0.0f))
        return 0;
    const auto highest = static_cast<float> (numChoices - 1);
    return static_cast<int> (value < highest ? value : highest);
}
