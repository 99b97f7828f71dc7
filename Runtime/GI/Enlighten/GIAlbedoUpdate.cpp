#include "Runtime/GI/Enlighten/GIAlbedoUpdate.h"
#include <cstring>
#include <vector>
#include "Platform/GIKit/MaterialGuidsLookup.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/GI/Enlighten/GIGuidConversion.h"
#include "Runtime/GI/Enlighten/GIMetaPass.h"
#include "Runtime/GI/Enlighten/RadiosityData.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/Shaders/MaterialColorSpace.h"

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

bool UpdateRendererEmission(const Hash128& instanceHash, SystemRadiosityData* record, const ColorRGBAf& color)
{
    int32_t width = 0, height = 0;
    if (record == nullptr || !record->GetAlbedoSize(width, height))
        return false;
    uint8_t* emission = record->GetEmissionData();
    if (emission == nullptr || record->materialData == nullptr)
        return false;
    const Enlighten::Vector4 linear = {GammaToLinearSpace(color.r), GammaToLinearSpace(color.g),
                                       GammaToLinearSpace(color.b), color.a};
    const size_t size = Enlighten::CalcMaterialGuidsLookupWorkspaceSize(record->materialData);
    void* workspace = size > 0 ? ORVEX_MALLOC_ALIGNED(kMemTempAlloc, size, 8) : nullptr;
    if (workspace == nullptr)
        return false;
    const Enlighten::Vector4 scale = {kGIEmissionScale, kGIEmissionScale, kGIEmissionScale, kGIEmissionScale};
    const Enlighten::Vector4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
    const Geo::GeoGuid any = {~0ull, ~0ull};
    const bool updated = Enlighten::UpdateMaterialInAlbedoTextures(record->materialData, nullptr, emission, scale, width,
                                                                   height, ToGeoGuid(instanceHash), any, any, zero,
                                                                   linear, zero, scale, workspace);
    ORVEX_FREE(kMemTempAlloc, workspace);
    return updated;
}
