#pragma once

#include "pluginterfaces/base/funknown.h"

#include <utility>

namespace vst3host
{
// Owns one reference to a VST3 object, as a host holds the interfaces it asked for.
template <typename T>
class ComPtr
{
public:
    ComPtr() = default;

    // Takes over a reference the caller already holds (a new object, an out-parameter).
    static ComPtr adopt (T* object)
    {
        ComPtr result;
        result.object = object;
        return result;
    }

    // Takes a reference of its own to an object someone else handed over.
    static ComPtr share (T* object)
    {
        if (object != nullptr)
            object->addRef();

        return adopt (object);
    }

    ComPtr (const ComPtr& other) : object (other.object)
    {
        if (object != nullptr)
            object->addRef();
    }

    ComPtr (ComPtr&& other) noexcept : object (std::exchange (other.object, nullptr))
    {
    }

    ComPtr& operator= (ComPtr other) noexcept
    {
        std::swap (object, other.object);
        return *this;
    }

    ~ComPtr()
    {
        reset();
    }

    void reset()
    {
        if (auto* old = std::exchange (object, nullptr))
            old->release();
    }

    // Hands the reference over to the caller.
    T* detach() noexcept
    {
        return std::exchange (object, nullptr);
    }

    // Asks any object for interface U, with a reference of its own.
    template <typename U>
    ComPtr<U> query() const
    {
        void* result = nullptr;

        if (object != nullptr && object->queryInterface (U::iid, &result) == Steinberg::kResultOk)
            return ComPtr<U>::adopt (static_cast<U*> (result));

        return {};
    }

    T* get() const noexcept
    {
        return object;
    }

    T* operator->() const noexcept
    {
        return object;
    }

    explicit operator bool() const noexcept
    {
        return object != nullptr;
    }

private:
    T* object = nullptr;
};
} // namespace vst3host
