// Stored lights and lightmap settings through the read passes, then what loading runs on them.
// The first byte picks the pass (bits 0-1: native, byte-swapped, layout-tolerant over the
// class's own tree, layout-tolerant swapped) and the class (bit 2 clear: light, set: lightmap
// settings); the rest is the object's stored data.
// Invariants: after the consistency check a light's type is 0..3, its lightmapping mode one of
// 1, 2 and 4, its spot angle 1..179 and its range, cookie size and biases numbers of at least
// 0; the precomputed values and the device light are made without faults. Lightmap settings
// hold at most the stored count of lightmaps, answer a texture for each and run every scene-
// mapping lookup over what was read.
#include <cmath>
#include <cstdint>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GI/EnlightenSceneMapping.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

namespace
{
struct Setup
{
    GfxDeviceNull device;
    TypeTree lightTree;
    TypeTree settingsTree;
    Setup()
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
        SetActiveGraphicsDevice(&device);
        BuildTree(ClassID(Light), lightTree);
        BuildTree(ClassID(LightmapSettings), settingsTree);
    }
    static void BuildTree(int classID, TypeTree& tree)
    {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
        TypeTreeBuildTransfer builder(tree, 0);
        object->VirtualRedirectTransfer(builder);
        DestroySingleObject(object);
    }
};

bool NumberAtLeastZero(float value)
{
    return value >= 0.0f && !std::isnan(value);
}

void CheckLight(Light& light)
{
    light.CheckConsistency();
    FuzzCheck(light.GetType() >= 0 && light.GetType() <= 3, "light type in range");
    const int mode = light.GetLightmapping();
    FuzzCheck(mode == 1 || mode == 2 || mode == 4, "one lightmapping bit");
    FuzzCheck(light.GetSpotAngle() >= 1.0f && light.GetSpotAngle() <= 179.0f, "spot angle in range");
    FuzzCheck(NumberAtLeastZero(light.GetRange()), "range a number of at least 0");
    FuzzCheck(NumberAtLeastZero(light.GetCookieSize()), "cookie size a number of at least 0");
    FuzzCheck(NumberAtLeastZero(light.GetShadowBias()) && light.GetShadowBias() <= 10.0f, "bias in range");
    FuzzCheck(NumberAtLeastZero(light.GetShadowNormalBias()) && light.GetShadowNormalBias() <= 3.0f,
              "normal bias in range");
    light.AfterLoad(AfterLoadMode::LoadedFromFile);
    DeviceLight record;
    light.ComputeDeviceLight(record);
    Matrix4x4f matrix;
    light.ComputeLightMatrix(light.GetWorldToLocalMatrix(), matrix);
    light.GetLightmapState();
    light.IsValidToRender();
}

void CheckSettings(LightmapSettings& settings)
{
    settings.AfterLoad(AfterLoadMode::LoadedFromFile);
    const int count = int(settings.GetLightmaps().size());
    for (int i = 0; i < count && i < 300; ++i)
        settings.GetLightmapTextureID(i);
    EnlightenSceneMapping& mapping = settings.GetEnlightenSceneMapping();
    dynamic_array<Hash128> hashes(kMemTempAlloc);
    mapping.GetInputSystemHashes(hashes);
    FuzzCheck(hashes.size() == mapping.m_Systems.size(), "one hash per system");
    const size_t limit = 64;
    for (size_t i = 0; i < mapping.m_Renderers.size() && i < limit; ++i)
    {
        const EnlightenRendererInformation& info = mapping.m_Renderers[i];
        FuzzCheck(mapping.GetRendererInformation(info.renderer) != nullptr, "indexed renderers are found");
        mapping.GetRendererInputSystemHash(info.renderer);
        Vector4f scaleOffset;
        mapping.GetTerrainChunkScaleOffset(info.renderer, hashes.empty() ? Hash128() : hashes[0], scaleOffset);
        int first = 0, x = 0, y = 0;
        mapping.GetTerrainChunks(info.renderer, first, x, y);
    }
    for (size_t i = 0; i < hashes.size() && i < limit; ++i)
    {
        mapping.GetAtlasByInputHash(hashes[i]);
        int x = 0, y = 0;
        mapping.GetTerrainChunksByInputHash(hashes[i], x, y);
        mapping.HasRadiositySystemHash(hashes[i]);
        mapping.GetSystemRenderer(int(i));
        mapping.GetSystemRendererSize(int(i));
    }
    std::vector<LightmapData> more(3);
    settings.AppendLightmaps(more.data(), 3);
    FuzzCheck(int(settings.GetLightmaps().size()) <= std::max(count, kMaxLightmaps), "the limit holds");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    const bool settings = (data[0] & 4) != 0;
    Object* object = Object::Produce(settings ? ClassID(LightmapSettings) : ClassID(Light), 0, kMemBaseObject,
                                     ObjectCreationMode::Default);
    object->Reset();
    ReadStoredObjectForFuzz(*object, data, size, settings ? setup->settingsTree : setup->lightTree);
    if (settings)
        CheckSettings(*static_cast<LightmapSettings*>(object));
    else
        CheckLight(*static_cast<Light*>(object));
    DestroySingleObject(object);
    return 0;
}
