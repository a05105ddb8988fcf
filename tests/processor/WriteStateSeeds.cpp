#include "StateChunks.h"

#include <filesystem>
#include <fstream>
#include <iostream>

// Writes each chunk of the state test's table into the given folder, one file per chunk,
// as the fuzzer's starting corpus. Files already there are removed first.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <corpus folder>\n";
        return 2;
    }

    const std::filesystem::path folder (argv[1]);
    std::filesystem::remove_all (folder);
    std::filesystem::create_directories (folder);

    int index = 0;

    for (const auto& chunk : StateChunks::cases())
    {
        std::ofstream file (folder / ("seed-" + std::to_string (index++)), std::ios::binary);
        file.write (chunk.bytes.data(), static_cast<std::streamsize> (chunk.bytes.size()));

        if (! file)
            return 1;
    }

    return 0;
}
