/*
 * Host-side objects the plug-in calls back. The application names the host and refuses to create
 * objects, and the component handler logs each begin, perform and end edit in arrival order.
 */
#include "HostApplication.h"

#include "HostString.h"

namespace vst3host
{
using namespace Steinberg;

tresult PLUGIN_API HostApplication::getName (Vst::String128 name)
{
    // Truncates to 127 code units plus the terminator that String128 has room for.
    fromAscii ("Quorvane test host", name, 128);
    return kResultTrue;
}

tresult PLUGIN_API HostApplication::createInstance (TUID, TUID, void** obj)
{
    *obj = nullptr;
    return kResultFalse;
}

tresult PLUGIN_API ComponentHandler::beginEdit (Vst::ParamID id)
{
    edits.push_back ({ Edit::Kind::begin, id, 0.0 });
    return kResultTrue;
}

tresult PLUGIN_API ComponentHandler::performEdit (Vst::ParamID id, Vst::ParamValue valueNormalized)
{
    edits.push_back ({ Edit::Kind::perform, id, valueNormalized });
    return kResultTrue;
}

tresult PLUGIN_API ComponentHandler::endEdit (Vst::ParamID id)
{
    edits.push_back ({ Edit::Kind::end, id, 0.0 });
    return kResultTrue;
}

tresult PLUGIN_API ComponentHandler::restartComponent (int32)
{
    return kResultTrue;
}
} // namespace vst3host
