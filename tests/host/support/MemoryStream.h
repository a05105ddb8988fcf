#pragma once

#include "HostObject.h"

#include "pluginterfaces/base/ibstream.h"

#include <vector>

namespace vst3host
{
// A growable in-memory stream, as hosts use to save and restore plug-in state. It also
// answers ISizeableStream, which lets a plug-in read the whole state in one go.
class MemoryStream final : public HostObject<Steinberg::IBStream>, public Steinberg::ISizeableStream
{
public:
    MemoryStream() = default;
    explicit MemoryStream (std::vector<unsigned char> initialBytes);

    const std::vector<unsigned char>& bytes() const noexcept
    {
        return data;
    }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override;
    Steinberg::uint32 PLUGIN_API release() override;

    Steinberg::tresult PLUGIN_API read (void* buffer,
                                        Steinberg::int32 numBytes,
                                        Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write (void* buffer,
                                         Steinberg::int32 numBytes,
                                         Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override;

    Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override;
    Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64 size) override;

private:
    std::vector<unsigned char> data;
    size_t position = 0;
};
} // namespace vst3host
