#pragma once

#include "pluginterfaces/base/funknown.h"

#include <atomic>

namespace vst3host
{
// Reference counting and interface lookup shared by every object this host hands to the
// plug-in. The plug-in may keep a reference beyond the call it received the object in, so
// every object lives on the heap and deletes itself when the last reference goes.
template <typename Interface>
class HostObject : public Interface
{
public:
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** obj) override
    {
        if (Steinberg::FUnknownPrivate::iidEqual (interfaceId, Steinberg::FUnknown::iid)
            || Steinberg::FUnknownPrivate::iidEqual (interfaceId, Interface::iid))
        {
            this->addRef();
            *obj = static_cast<Interface*> (this);
            return Steinberg::kResultOk;
        }

        return queryOtherInterface (interfaceId, obj);
    }

    Steinberg::uint32 PLUGIN_API addRef() override
    {
        return ++refCount;
    }

    Steinberg::uint32 PLUGIN_API release() override
    {
        const auto remaining = --refCount;

        if (remaining == 0)
            delete this;

        return remaining;
    }

protected:
    HostObject() = default;
    virtual ~HostObject() = default;

    virtual Steinberg::tresult queryOtherInterface (const Steinberg::TUID, void** obj)
    {
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }

private:
    std::atomic<Steinberg::uint32> refCount { 1 };
};
} // namespace vst3host
