#include "Platform/GIKit/MaterialGuidsLookup.h"
#include <algorithm>
#include <cstring>
#include "Platform/GIKit/PrecomputedData.h"
#include "Platform/GIKit/RGBM.h"

namespace Enlighten
{
namespace
{
const Geo::GeoGuid kAnyId = {~0ull, ~0ull};

struct Lookup
{
    const MaterialGuids* table;
    size_t count;
    const uint8_t* texelMap; // little-endian uint16 per texel
    size_t texels;
};

// The data's table and texel map when their lengths are what the header says.
bool OpenLookup(const TextureAlbedoWorkspaceMaterialData* data, Lookup& lookup)
{
    if (data == nullptr || data->header.width <= 0 || data->header.height <= 0)
        return false;
    const DataBlock& table = data->blocks[0];
    const DataBlock& map = data->blocks[1];
    const uint64_t texels = uint64_t(data->header.width) * uint64_t(data->header.height);
    if (table.data == nullptr || table.length <= 0 || table.length % sizeof(MaterialGuids) != 0)
        return false;
    // kNoMaterial is no index.
    const size_t count = size_t(table.length) / sizeof(MaterialGuids);
    if (count > kNoMaterial)
        return false;
    if (map.data == nullptr || map.length < 0 || uint64_t(map.length) != texels * 2)
        return false;
    lookup.table = static_cast<const MaterialGuids*>(table.data);
    lookup.count = count;
    lookup.texelMap = static_cast<const uint8_t*>(map.data);
    lookup.texels = size_t(texels);
    return true;
}

bool Matches(const Geo::GeoGuid& wanted, const Geo::GeoGuid& id)
{
    return wanted == kAnyId || wanted == id;
}

uint8_t UnitToByte(float v)
{
    // NaN counts as 0.
    return uint8_t((v > 0.0f ? std::min(v, 1.0f) : 0.0f) * 255.0f + 0.5f);
}
} // namespace

size_t CalcMaterialGuidsLookupWorkspaceSize(const TextureAlbedoWorkspaceMaterialData* materialData)
{
    Lookup lookup;
    if (!OpenLookup(materialData, lookup))
        return 0;
    // One match flag per table entry.
    return (lookup.count + 7) / 8 * 8;
}

bool UpdateMaterialInAlbedoTextures(const TextureAlbedoWorkspaceMaterialData* materialData, uint8_t* albedoOutput,
                                    uint8_t* emissionOutput, const Vector4& emissionEncodeScale, int32_t width,
                                    int32_t height, const Geo::GeoGuid& instanceId, const Geo::GeoGuid& meshId,
                                    const Geo::GeoGuid& materialId, const Vector4& albedoColor,
                                    const Vector4& emissionColor, const Vector4& transparency,
                                    const Vector4& emissionLimit, void* workspace)
{
    Lookup lookup;
    if (!OpenLookup(materialData, lookup) || workspace == nullptr || (albedoOutput == nullptr && emissionOutput == nullptr))
        return false;
    if (width != materialData->header.width || height != materialData->header.height)
        return false;
    if (emissionOutput != nullptr && !(emissionEncodeScale.x > 0.0f))
        return false;
    uint8_t* matches = static_cast<uint8_t*>(workspace);
    bool any = false;
    for (size_t i = 0; i < lookup.count; ++i)
    {
        const MaterialGuids& entry = lookup.table[i];
        matches[i] = entry.instanceId == instanceId && Matches(meshId, entry.meshId) && Matches(materialId, entry.materialId);
        any = any || matches[i];
    }
    if (!any)
        return false;

    uint8_t albedoTexel[4] = {UnitToByte(albedoColor.x), UnitToByte(albedoColor.y), UnitToByte(albedoColor.z),
                              UnitToByte(1.0f - transparency.x)};
    uint8_t emissionTexel[4] = {};
    if (emissionOutput != nullptr)
    {
        const float limit[3] = {emissionLimit.x, emissionLimit.y, emissionLimit.z};
        const float source[3] = {emissionColor.x, emissionColor.y, emissionColor.z};
        float color[3];
        for (int c = 0; c < 3; ++c)
            color[c] = source[c] > 0.0f ? std::min(source[c], limit[c] > 0.0f ? limit[c] : 0.0f) : 0.0f;
        EncodeRGBM(color, emissionEncodeScale.x, emissionTexel);
    }
    for (size_t texel = 0; texel < lookup.texels; ++texel)
    {
        const size_t index = size_t(lookup.texelMap[texel * 2]) | size_t(lookup.texelMap[texel * 2 + 1]) << 8;
        // Indices past the table cover nothing.
        if (index >= lookup.count || !matches[index])
            continue;
        if (albedoOutput != nullptr)
            std::memcpy(albedoOutput + texel * 4, albedoTexel, 4);
        if (emissionOutput != nullptr)
            std::memcpy(emissionOutput + texel * 4, emissionTexel, 4);
    }
    return true;
}
} // namespace Enlighten
