#include "ScriptAPI/LayerMask.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<LayerMask> && sizeof(LayerMask) == 4, "one 32-bit mask, as stored");

namespace
{
InternalCallBinding<ScriptString(int32_t)> gLayerToName("OrvexEngine.LayerMask::LayerToName(System.Int32)");
InternalCallBinding<int32_t(const ScriptString&)> gNameToLayer("OrvexEngine.LayerMask::NameToLayer(System.String)");
} // namespace

ScriptString LayerMask::LayerToName(int32_t layer)
{
    return gLayerToName(layer);
}

int32_t LayerMask::NameToLayer(const ScriptString& layerName)
{
    return gNameToLayer(layerName);
}

int32_t LayerMask::GetMask(const ScriptArray<ScriptString>& layerNames)
{
    uint32_t mask = 0;
    for (int32_t i = 0; i < layerNames.Length(); ++i)
    {
        // An unknown name (-1) must not turn into bit 31; layer 0 is a layer like any other.
        const int32_t layer = NameToLayer(layerNames.Get(i));
        if (layer >= 0 && layer < 32)
            mask |= 1u << layer;
    }
    return int32_t(mask);
}

void DefineLayerMaskClasses()
{
    ScriptStructClassOf<LayerMask>();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::LayerMask, "OrvexEngine.dll", "OrvexEngine", "LayerMask")
{
    ORVEX_FIELD(m_Mask);
    ORVEX_METHOD(LayerToName);
    ORVEX_METHOD(NameToLayer);
    ORVEX_METHOD(GetMask);
}
