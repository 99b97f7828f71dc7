#include "Runtime/Scripting/Bindings/LayerNatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// Null before the settings are loaded: no layer has a name then.
const TagManager* TagManagerOrNull()
{
    return static_cast<const TagManager*>(OptionalManagerByIndex(kTagManager));
}

ScriptString LayerMaskLayerToName(int32_t layer)
{
    if (uint32_t(layer) >= uint32_t(TagManager::kLayerCount))
    {
        ErrorString("Layer index out of bounds");
        return ScriptString::Empty();
    }
    const TagManager* tags = TagManagerOrNull();
    return tags != nullptr ? ScriptString(tags->LayerToString(layer)) : ScriptString::Empty();
}

int32_t LayerMaskNameToLayer(const ScriptString& layerName)
{
    const TagManager* tags = TagManagerOrNull();
    // No layer is named by the empty string, unnamed layers included.
    if (tags == nullptr || layerName.ByteLength() == 0)
        return -1;
    return tags->StringToLayer(std::string(layerName.View()).c_str());
}
} // namespace

void RegisterLayerNatives()
{
    RegisterInternalCall("OrvexEngine.LayerMask::LayerToName", &LayerMaskLayerToName);
    RegisterInternalCall("OrvexEngine.LayerMask::NameToLayer", &LayerMaskNameToLayer);
}
