// The GI kit's material lookup over a TextureAlbedoWorkspaceMaterialData read from the bytes:
// the surface table and texel map are taken only when their lengths fit the header, then the
// first surface's colours are written into images of the data's size.
#include <string>
#include <vector>
#include "Platform/GIKit/MaterialGuidsLookup.h"
#include "Platform/GIKit/PrecomputedData.h"
#include "Tools/GIDataWriter/GIMemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Enlighten;
    GIMemoryStream stream(std::string(reinterpret_cast<const char*>(data), size));
    TextureAlbedoWorkspaceMaterialData* material = ReadTextureAlbedoWorkspaceMaterialData(stream, 1);
    const size_t workspaceSize = CalcMaterialGuidsLookupWorkspaceSize(material);
    if (workspaceSize > 0)
    {
        const int32_t width = material->header.width, height = material->header.height;
        std::vector<uint8_t> workspace(workspaceSize), albedo(size_t(width) * size_t(height) * 4),
            emission(albedo.size());
        const MaterialGuids& first = *static_cast<const MaterialGuids*>(material->blocks[0].data);
        const Geo::GeoGuid any = {~0ull, ~0ull};
        const Vector4 scale = {97, 97, 97, 97}, color = {2, 0.5f, 0, 1}, zero = {0, 0, 0, 0};
        UpdateMaterialInAlbedoTextures(material, albedo.data(), emission.data(), scale, width, height,
                                       first.instanceId, any, first.materialId, color, color, zero, scale,
                                       workspace.data());
        UpdateMaterialInAlbedoTextures(material, nullptr, emission.data(), scale, width, height, first.instanceId,
                                       first.meshId, any, zero, color, zero, scale, workspace.data());
    }
    ReleaseTextureAlbedoWorkspaceMaterialData(material);
    return 0;
}
