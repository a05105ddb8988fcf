/*
 * Builds the input parameter changes of one process call. add looks up or creates the queue for a
 * parameter and appends a point to it, and the plug-in then reads the queues by index.
 */
#include "ParameterChanges.h"

namespace vst3host
{
using namespace Steinberg;

ParamValueQueue::ParamValueQueue (Vst::ParamID idToUse) : id (idToUse)
{
}

Vst::ParamID PLUGIN_API ParamValueQueue::getParameterId()
{
    return id;
}

int32 PLUGIN_API ParamValueQueue::getPointCount()
{
    return static_cast<int32> (points.size());
}

tresult PLUGIN_API ParamValueQueue::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
    if (index < 0 || index >= getPointCount())
        return kInvalidArgument;

    sampleOffset = points[static_cast<size_t> (index)].first;
    value = points[static_cast<size_t> (index)].second;
    return kResultTrue;
}

tresult PLUGIN_API ParamValueQueue::addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index)
{
    index = getPointCount();
    // Points are appended as given; nothing sorts them by sample offset, so the plug-in sees them
    // in the order added.
    points.emplace_back (sampleOffset, value);
    return kResultTrue;
}

void ParameterChanges::add (Vst::ParamID id, int32 sampleOffset, Vst::ParamValue value)
{
    int32 queueIndex = 0;
    int32 pointIndex = 0;
    addParameterData (id, queueIndex)->addPoint (sampleOffset, value, pointIndex);
}

int32 PLUGIN_API ParameterChanges::getParameterCount()
{
    return static_cast<int32> (queues.size());
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
    if (index < 0 || index >= getParameterCount())
        return nullptr;

    return queues[static_cast<size_t> (index)].get();
}

// A linear search keeps one queue per ID: adding 5, 7, then 5 again yields two queues, the first
// holding two points.
Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const Vst::ParamID& id, int32& index)
{
    for (size_t i = 0; i < queues.size(); ++i)
    {
        if (queues[i]->getParameterId() == id)
        {
            index = static_cast<int32> (i);
            return queues[i].get();
        }
    }

    index = getParameterCount();
    queues.push_back (ComPtr<ParamValueQueue>::adopt (new ParamValueQueue (id)));
    // Returned without addRef: the pointer is borrowed and lives as long as this object holds the
    // queue.
    return queues.back().get();
}
} // namespace vst3host
