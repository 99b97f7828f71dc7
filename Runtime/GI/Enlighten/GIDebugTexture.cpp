#include "Runtime/GI/Enlighten/GIDebugTexture.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "Platform/GIKit/PrecomputedData.h"
#include "Runtime/Core/Utilities/SpookyHash.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/GI/Enlighten/AtlasedSystem.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/GI/Enlighten/GIGuidConversion.h"
#include "Runtime/GI/Enlighten/GITextures.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"

namespace
{
int Normalise(int type)
{
    return type == 0 ? 3 : type;
}

SystemRadiosityData* RecordOf(EnlightenRuntimeManager& manager, const Hash128& systemHash)
{
    const Geo::GeoGuid* key = manager.FindDataKey(ToGeoGuid(systemHash));
    return key ? manager.GetRadiosityData().FindSystem(*key) : nullptr;
}

uint8_t ToByte(float v)
{
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

bool GetGIDebugTextureSize(const Hash128& systemHash, int type, int& width, int& height)
{
    EnlightenRuntimeManager* manager = GetEnlightenRuntimeManager();
    SystemRadiosityData* record = manager ? RecordOf(*manager, systemHash) : nullptr;
    if (record == nullptr || record->core == nullptr)
        return false;
    type = Normalise(type);
    int32_t w = 0, h = 0;
    switch (type)
    {
    case 1:
    case 2:
        if ((type == 1 ? record->albedoData : record->emissionData) == nullptr || !record->GetAlbedoSize(w, h))
            return false;
        break;
    case 3:
    case 4:
        if (!Enlighten::GetOutputSize(record->core, w, h))
            return false;
        break;
    case 7:
    {
        const int n = record->inputWorkspace ? record->inputWorkspace->header.instanceCount : 0;
        if (n <= 0)
            return false;
        w = std::max(1, int(std::sqrt(double(n))));
        h = int(n / w + 1);
        break;
    }
    default:
        return false;
    }
    width = w;
    height = h;
    return true;
}

Hash128 GetGIDebugTextureHash(const Hash128& systemHash, int type)
{
    Hash128 hash;
    SpookyHash128(systemHash.hashData.u8, 16, &hash.hashData.u64[0], &hash.hashData.u64[1]);
    const int32_t stored = type;
    SpookyHash128(&stored, 4, &hash.hashData.u64[0], &hash.hashData.u64[1]);
    EnlightenRuntimeManager* manager = GetEnlightenRuntimeManager();
    const int t = Normalise(type);
    if (manager && (t == 1 || t == 2))
    {
        const uint32_t version = manager->GetAlbedoVersion();
        SpookyHash128(&version, 4, &hash.hashData.u64[0], &hash.hashData.u64[1]);
    }
    else if (manager && (t == 3 || t == 4 || t == 7))
    {
        const uint32_t version = manager->GetOutputTextureVersion();
        SpookyHash128(&version, 4, &hash.hashData.u64[0], &hash.hashData.u64[1]);
    }
    return hash;
}

namespace
{
// One system's albedo (1), emission (2) or input lighting (7) as width × height texels.
bool CopySystemTexels(EnlightenRuntimeManager& manager, const Hash128& systemHash, int type, int width, int height,
                      uint8_t* texels)
{
    SystemRadiosityData* record = RecordOf(manager, systemHash);
    int32_t w = 0, h = 0;
    const size_t bytes = size_t(width) * size_t(height) * 4;
    switch (type)
    {
    case 1:
    case 2:
    {
        const uint8_t* image = record ? (type == 1 ? record->albedoData : record->emissionData) : nullptr;
        if (image == nullptr || !record->GetAlbedoSize(w, h) || w != width || h != height)
            return false;
        std::memcpy(texels, image, bytes);
        return true;
    }
    case 7:
    {
        HLRTManager* kit = manager.GetUpdateManager();
        const int n = record && record->inputWorkspace ? record->inputWorkspace->header.instanceCount : 0;
        if (kit == nullptr || n <= 0)
            return false;
        std::vector<float> lighting(size_t(n) * 4, 0.0f);
        const Enlighten::CopyInputLightingBufferInfo info = {ToGeoGuid(systemHash), lighting.data(), n};
        kit->EnqueueCommand(Enlighten::WorkerFunctionParameterCommand<Enlighten::CopyInputLightingBufferInfo>(
            &Enlighten::MultithreadCpuUpdateManager::CopyInputLighting, info));
        kit->FlushCommands();
        std::memset(texels, 0, bytes);
        const size_t count = std::min(size_t(n), size_t(width) * size_t(height));
        for (size_t i = 0; i < count; ++i)
            for (int c = 0; c < 4; ++c)
                texels[i * 4 + size_t(c)] = ToByte(lighting[i * 4 + size_t(c)]);
        return true;
    }
    default:
        return false;
    }
}

// The terrain chunk grid the system is the first of: its first system index and cells. False
// for other systems and for grids whose systems the mapping does not hold.
bool FindChunkGrid(const EnlightenSceneMapping& mapping, const Hash128& systemHash, int& first, int& chunksX,
                   int& chunksY)
{
    if (!mapping.GetTerrainChunksByInputHash(systemHash, chunksX, chunksY) || chunksX <= 0 || chunksY <= 0)
        return false;
    first = mapping.FindSystemByInputHash(systemHash);
    return first >= 0 && int64_t(first) + int64_t(chunksX) * int64_t(chunksY) <= int64_t(mapping.m_Systems.size());
}
} // namespace

Texture2D* GetGIDebugTexture(const Hash128& systemHash, int type)
{
    EnlightenRuntimeManager* manager = GetEnlightenRuntimeManager();
    LightmapSettings* settings = GetLightmapSettingsPtr();
    int width = 0, height = 0;
    if (manager == nullptr || settings == nullptr || !GetGIDebugTextureSize(systemHash, type, width, height))
        return nullptr;
    type = Normalise(type);
    EnlightenSceneMapping& mapping = settings->GetEnlightenSceneMapping();
    const EnlightenSystemInformation* system = mapping.GetSystemByInputHash(systemHash);
    if (system == nullptr)
        return nullptr;
    int first = 0, chunksX = 0, chunksY = 0;
    const bool grid = FindChunkGrid(mapping, systemHash, first, chunksX, chunksY);
    std::vector<uint8_t> texels;
    if (type != 3 && type != 4)
    {
        if (!grid)
        {
            texels.resize(size_t(width) * size_t(height) * 4);
            if (!CopySystemTexels(*manager, systemHash, type, width, height, texels.data()))
                return nullptr;
        }
        else
        {
            // Every chunk in its cell of the terrain; a chunk without data leaves its cell empty.
            const int cellWidth = width, cellHeight = height;
            width *= chunksX;
            height *= chunksY;
            texels.assign(size_t(width) * size_t(height) * 4, 0);
            const InstanceID terrain = mapping.GetSystemRenderer(first) ? mapping.GetSystemRenderer(first)->renderer : 0;
            std::vector<uint8_t> cell(size_t(cellWidth) * size_t(cellHeight) * 4);
            for (int j = 0; j < chunksX * chunksY; ++j)
            {
                const Hash128& chunk = mapping.m_Systems[size_t(first + j)].inputSystemHash;
                Vector4f st;
                if (!mapping.GetTerrainChunkScaleOffset(terrain, chunk, st) ||
                    !CopySystemTexels(*manager, chunk, type, cellWidth, cellHeight, cell.data()))
                    continue;
                const int column = int(std::floor(st.z / st.x + 0.5f)), row = int(std::floor(st.w / st.y + 0.5f));
                if (column < 0 || row < 0 || column >= chunksX || row >= chunksY)
                    continue;
                for (int y = 0; y < cellHeight; ++y)
                    std::memcpy(texels.data() + ((size_t(row) * cellHeight + y) * size_t(width) + size_t(column) * cellWidth) * 4,
                                cell.data() + size_t(y) * size_t(cellWidth) * 4, size_t(cellWidth) * 4);
            }
        }
    }
    else
    {
        // Outputs: the system's rectangle of its atlas texture; a chunk grid's chunks share
        // their edge texels.
        if (grid)
        {
            width = chunksX * (width - 1) + 1;
            height = chunksY * (height - 1) + 1;
        }
        const EnlightenSystemAtlasInformation* atlasInfo = mapping.GetSystemAtlas(system);
        GIAtlasTextures* atlas = atlasInfo ? manager->FindAtlas(atlasInfo->atlasHash) : nullptr;
        Texture2D* source = atlas ? ResolveGITexture(atlas->textures[type == 4 ? 1 : 0]) : nullptr;
        ImageReference pixels;
        if (source == nullptr || !source->GetWriteImageReference(pixels, 0, 0))
            return nullptr;
        const int x0 = system->atlasOffsetX, y0 = system->atlasOffsetY;
        if (x0 < 0 || y0 < 0 || x0 + width > pixels.GetWidth() || y0 + height > source->GetDataHeight())
            return nullptr;
        texels.resize(size_t(width) * size_t(height) * 4);
        for (int y = 0; y < height; ++y)
            std::memcpy(texels.data() + size_t(y) * size_t(width) * 4, pixels.GetRowPtr(y0 + y) + size_t(x0) * 4,
                        size_t(width) * 4);
    }
    std::string name;
    FormatString(name, "Orvex GI textype:%d (%dx%d)", type, width, height);
    Texture2D* texture = CreateGITexture(width, height, kTexFormatRGBA32, (type == 2 || type == 3) ? 2 : 0, name.c_str());
    if (texture == nullptr)
        return nullptr;
    if (type != 2 && type != 3)
        texture->SetStoredColorSpace(1);
    ImageReference view;
    if (texture->GetWriteImageReference(view, 0, 0))
        for (int y = 0; y < height; ++y)
            std::memcpy(view.GetRowPtr(y), texels.data() + size_t(y) * size_t(width) * 4, size_t(width) * 4);
    texture->UpdateImageData();
    if (type == 1 || type == 2 || type == 7)
        texture->SetFilterMode(0);
    return texture;
}
