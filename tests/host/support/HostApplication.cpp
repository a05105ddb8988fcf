#include "HostApplication.h"

#include "HostString.h"

namespace vst3host
{
using namespace Steinberg;

tresult PLUGIN_API HostApplication::getName (Vst::String128 name)
{
    fromAscii ("Quorvane test host", name, 128);
    return kResultTrue;
}

tresult PLUGIN_API HostApplication::createInstance (TUID, TUID, void** obj)
{
    *obj = nullptr;
    return kResultFalse;
}

tresult PLUGIN_API ComponentHandler::beginEdit (Vst::ParamID)
{
    return kResultTrue;
}

tresult PLUGIN_API ComponentHandler::performEdit (Vst::ParamID, Vst::ParamValue)
{
    return kResultTrue;
}

tresult PLUGIN_API ComponentHandler::endEdit (Vst::ParamID)
{
    return kResultTrue;
}

tresult PLUGIN_API ComponentHandler::restartComponent (int32)
{
    return kResultTrue;
}
} // namespace vst3host
