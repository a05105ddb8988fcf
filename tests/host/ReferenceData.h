#pragma once

// Reads the file of the in-process reference render (layout in ReferenceRender.h). Plain C++,
// so that both host test binaries can use it whatever framework they link.

#include "ReferenceRender.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace referencerender
{
// One block of audio: one vector of samples per channel.
using Block = std::vector<std::vector<float>>;

struct ReferenceData
{
    std::vector<Block> input;
    std::vector<std::vector<Block>> outputs; // per oversampling mode, per block
};

inline bool readBlocks (std::ifstream& file, std::vector<Block>& blocks)
{
    for (int block = 0; block < blocksPerMode; ++block)
    {
        Block channels (numChannels, std::vector<float> (blockSize));

        for (auto& channel : channels)
            file.read (reinterpret_cast<char*> (channel.data()),
                       static_cast<std::streamsize> (channel.size() * sizeof (float)));

        blocks.push_back (std::move (channels));
    }

    return static_cast<bool> (file);
}

inline bool readReference (const std::string& path, ReferenceData& data)
{
    std::ifstream file (path, std::ios::binary);
    std::uint32_t header[headerWords] {};
    file.read (reinterpret_cast<char*> (header), sizeof (header));

    if (! file || header[0] != oversamplingModes.size() || header[1] != blocksPerMode || header[2] != numChannels
        || header[3] != blockSize)
        return false;

    if (! readBlocks (file, data.input))
        return false;

    data.outputs.resize (oversamplingModes.size());

    for (auto& output : data.outputs)
        if (! readBlocks (file, output))
            return false;

    return true;
}
} // namespace referencerender
