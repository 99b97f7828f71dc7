#include "Runtime/GI/Enlighten/GIAlbedoUpdate.h"
#include <cstring>
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/GI/Enlighten/GIGuidConversion.h"
#include "Runtime/GI/Enlighten/GIMetaPass.h"
#include "Runtime/GI/LightmapSettings.h"

namespace
{
const int kEmissionFormatHDR = 6;
const int kEmissionFormatLDR = 2;
} // namespace

bool RenderSystemAlbedo(const Geo::GeoGuid& systemGuid, bool renderEmission, bool hdrEmission)
{
    EnlightenRuntimeManager* manager = GetEnlightenRuntimeManager();
    if (manager == nullptr)
        return false;
    const Geo::GeoGuid* key = manager->FindDataKey(systemGuid);
    SystemRadiosityData* record = key ? manager->GetRadiosityData().FindSystem(*key) : nullptr;
    if (record == nullptr)
        return false;
    uint8_t* albedo = record->GetAlbedoData();
    uint8_t* emission = record->GetEmissionData();
    int32_t width = 0, height = 0;
    if (albedo == nullptr || emission == nullptr || !record->GetAlbedoSize(width, height))
        return false;
    std::vector<uint8_t> work(size_t(width) * size_t(height) * 4);

    std::vector<GIMetaObject> objects;
    if (LightmapSettings* settings = GetLightmapSettingsPtr())
    {
        EnlightenSceneMapping& mapping = settings->GetEnlightenSceneMapping();
        if (const EnlightenSystemInformation* system = mapping.GetSystemByInputHash(ToHash128(systemGuid)))
            for (uint32_t i = 0; i < system->rendererSize; ++i)
            {
                const size_t index = size_t(system->rendererIndex) + i;
                if (index >= mapping.m_Renderers.size())
                    break;
                const EnlightenRendererInformation& info = mapping.m_Renderers[index];
                GIMetaObject object = {};
                object.object = info.renderer;
                // The renderer's place inside the system.
                object.uvScaleOffset[0] = info.dynamicLightmapSTInSystem.x;
                object.uvScaleOffset[1] = info.dynamicLightmapSTInSystem.y;
                object.uvScaleOffset[2] = info.dynamicLightmapSTInSystem.z;
                object.uvScaleOffset[3] = info.dynamicLightmapSTInSystem.w;
                object.terrainScale[0] = object.terrainScale[1] = 1.0f;
                objects.push_back(object);
            }
    }
    const GIChartMap* chartMap = record->chartMap;
    const int count = int(objects.size());
    if (!RenderAlbedo(2 * width, 2 * height, objects.data(), count, work.data(), 1, 1, 1, true, chartMap))
        return false;
    std::memcpy(albedo, work.data(), work.size());
    if (renderEmission)
    {
        const int format = hdrEmission ? kEmissionFormatHDR : kEmissionFormatLDR;
        if (!RenderEmission(2 * width, 2 * height, objects.data(), count, work.data(), 1, 1, format, true, chartMap))
            return false;
        std::memcpy(emission, work.data(), work.size());
    }
    else
        std::memset(emission, 0, work.size());
    return true;
}

bool UpdateRendererEmission(const Hash128&, SystemRadiosityData* record, const ColorRGBAf&)
{
    // The kit's material lookup of an instance's texels is not part of our kit yet: without it
    // no texel can be attributed to the renderer, so nothing is written.
    (void)record;
    return false;
}
