/*
 * Measures and exports a captured image: brightness turns one pixel into a luma value, the three
 * rectangle queries run it over every pixel of a rectangle, and savePng writes the rows to a PNG
 * file through libpng.
 */
#include "RgbImage.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <png.h>

namespace vst3host
{
int RgbImage::brightness (int x, int y) const
{
    // Three bytes per pixel, row after row; with width 4, pixel (1, 2) starts at byte (2 * 4 + 1)
    // * 3 = 27.
    const auto* pixel = &pixels[(static_cast<size_t> (y) * static_cast<size_t> (width) + static_cast<size_t> (x)) * 3];
    // The integer weights sum to 1000 and the added 500 rounds to nearest: pure red gives (76245 +
    // 500) / 1000 = 76, white gives 255.
    return (299 * pixel[0] + 587 * pixel[1] + 114 * pixel[2] + 500) / 1000;
}

int RgbImage::maxBrightness (int x, int y, int w, int h) const
{
    auto result = 0;

    for (auto row = y; row < y + h; ++row)
        for (auto column = x; column < x + w; ++column)
            result = std::max (result, brightness (column, row));

    return result;
}

int RgbImage::minBrightness (int x, int y, int w, int h) const
{
    // An empty rectangle returns this start value, as maxBrightness returns 0.
    auto result = 255;

    for (auto row = y; row < y + h; ++row)
        for (auto column = x; column < x + w; ++column)
            result = std::min (result, brightness (column, row));

    return result;
}

double RgbImage::meanBrightness (int x, int y, int w, int h) const
{
    double sum = 0.0;

    for (auto row = y; row < y + h; ++row)
        for (auto column = x; column < x + w; ++column)
            sum += brightness (column, row);

    return sum / (static_cast<double> (w) * static_cast<double> (h));
}

bool RgbImage::savePng (const std::string& path) const
{
    const std::unique_ptr<FILE, int (*) (FILE*)> file (std::fopen (path.c_str(), "wb"), &std::fclose);

    if (file == nullptr)
        return false;

    auto* png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    auto* info = png != nullptr ? png_create_info_struct (png) : nullptr;

    // libpng reports an error by jumping back to this setjmp, so a failure in any write below also
    // ends here with false; the file is closed by its unique_ptr on every return.
    if (info == nullptr || setjmp (png_jmpbuf (png)) != 0)
    {
        png_destroy_write_struct (&png, &info);
        return false;
    }

    png_init_io (png, file.get());
    png_set_IHDR (png, info, static_cast<png_uint_32> (width), static_cast<png_uint_32> (height), 8, PNG_COLOR_TYPE_RGB,
                  PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info (png, info);

    for (int row = 0; row < height; ++row)
        png_write_row (png, &pixels[static_cast<size_t> (row) * static_cast<size_t> (width) * 3]);

    png_write_end (png, nullptr);
    png_destroy_write_struct (&png, &info);
    return true;
}
} // namespace vst3host
