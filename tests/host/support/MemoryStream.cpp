/*
 * Holds a byte vector and a read/write position that every method keeps within 0..size. Writes
 * grow the vector, reads stop at its end, and ISizeableStream exposes and changes the size
 * directly.
 */
#include "MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace vst3host
{
using namespace Steinberg;

MemoryStream::MemoryStream (std::vector<unsigned char> initialBytes) : data (std::move (initialBytes))
{
}

tresult PLUGIN_API MemoryStream::queryInterface (const TUID interfaceId, void** obj)
{
    // ISizeableStream is answered here because the base knows only FUnknown and IBStream; both
    // interfaces share one reference count.
    if (FUnknownPrivate::iidEqual (interfaceId, ISizeableStream::iid))
    {
        addRef();
        *obj = static_cast<ISizeableStream*> (this);
        return kResultOk;
    }

    return HostObject<IBStream>::queryInterface (interfaceId, obj);
}

uint32 PLUGIN_API MemoryStream::addRef()
{
    return HostObject<IBStream>::addRef();
}

uint32 PLUGIN_API MemoryStream::release()
{
    return HostObject<IBStream>::release();
}

tresult PLUGIN_API MemoryStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
    if (buffer == nullptr || numBytes < 0)
        return kInvalidArgument;

    // Reads stop at the end: with 10 bytes and position 8, a request for 5 copies 2, and at the
    // end it copies 0 and still succeeds.
    const auto count = std::min (static_cast<size_t> (numBytes), data.size() - position);

    if (count > 0)
        std::memcpy (buffer, data.data() + position, count);

    position += count;

    if (numBytesRead != nullptr)
        *numBytesRead = static_cast<int32> (count);

    return kResultTrue;
}

tresult PLUGIN_API MemoryStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (buffer == nullptr || numBytes < 0)
        return kInvalidArgument;

    const auto count = static_cast<size_t> (numBytes);

    // position never exceeds size, so this only appends; writes in the middle overwrite in place.
    if (position + count > data.size())
        data.resize (position + count);

    if (count > 0)
        std::memcpy (data.data() + position, buffer, count);

    position += count;

    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;

    return kResultTrue;
}

tresult PLUGIN_API MemoryStream::seek (int64 pos, int32 mode, int64* result)
{
    const auto origin = mode == kIBSeekSet   ? int64 { 0 }
                        : mode == kIBSeekCur ? static_cast<int64> (position)
                                             : static_cast<int64> (data.size());
    const auto target = origin + pos;

    // Any mode other than set or current counts from the end, and a target past the end is refused
    // with position unchanged: with 10 bytes, seek (1, kIBSeekEnd) fails, while seek (-2,
    // kIBSeekCur) from 4 lands on 2.
    if (target < 0 || target > static_cast<int64> (data.size()))
        return kInvalidArgument;

    position = static_cast<size_t> (target);

    if (result != nullptr)
        *result = target;

    return kResultTrue;
}

tresult PLUGIN_API MemoryStream::tell (int64* pos)
{
    if (pos == nullptr)
        return kInvalidArgument;

    *pos = static_cast<int64> (position);
    return kResultTrue;
}

tresult PLUGIN_API MemoryStream::getStreamSize (int64& size)
{
    size = static_cast<int64> (data.size());
    return kResultTrue;
}

tresult PLUGIN_API MemoryStream::setStreamSize (int64 size)
{
    if (size < 0)
        return kInvalidArgument;

    data.resize (static_cast<size_t> (size));
    // Shrinking pulls position back so that read's remaining-count subtraction cannot wrap.
    position = std::min (position, data.size());
    return kResultTrue;
}
} // namespace vst3host
