#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vst3host
{
// A captured window: 8-bit red, green and blue per pixel, rows top to bottom.
struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // Rec. 601 luma of one pixel, 0 to 255.
    int brightness (int x, int y) const;

    // Brightest and darkest luma within the rectangle, which must lie inside the image.
    int maxBrightness (int x, int y, int w, int h) const;
    int minBrightness (int x, int y, int w, int h) const;
    double meanBrightness (int x, int y, int w, int h) const;

    bool savePng (const std::string& path) const;
};
} // namespace vst3host
