// Stored quality and render settings through the read passes. The first byte picks the pass
// (bits 0-1: native, byte-swapped, layout-tolerant over the class's own tree, layout-tolerant
// swapped) and the class (bit 2 clear: quality settings, set: render settings); the rest is
// the manager's stored data. The settings are then made consistent and applied, as loading
// does.
// Invariants: after the consistency check every quality level holds a value the device and
// the render loops can take (a multisample count of 0, 2, 4 or 8, a defined filtering mode,
// 1, 2 or 4 cascades and bone weights, a bias and a shadow distance that are numbers of at
// least 0) and the current index names a level; the render settings' clamped values lie in
// their ranges and the fog they push holds no NaN where the stored values were numbers.
#include <cmath>
#include <cstdint>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/TextureQualitySettings.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

namespace
{
Object* Produce(int classID)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
    FuzzCheck(object != nullptr, "the class can be produced");
    object->Reset();
    return object;
}

struct Setup
{
    GfxDeviceNull device;
    TypeTree qualityTree;
    TypeTree renderTree;
    Setup()
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
        SetActiveGraphicsDevice(&device);
        RenderSettings::InitializeClass();
        for (auto [classID, tree] : {std::pair{int(ClassID(QualitySettings)), &qualityTree},
                                     std::pair{int(ClassID(RenderSettings)), &renderTree}})
        {
            Object* object = Produce(classID);
            TypeTreeBuildTransfer builder(*tree, 0);
            object->VirtualRedirectTransfer(builder);
            DestroySingleObject(object);
        }
    }
};

bool IsOneOf(int value, std::initializer_list<int> allowed)
{
    for (int a : allowed)
        if (a == value)
            return true;
    return false;
}

void CheckQuality(QualitySettings& settings)
{
    settings.CheckConsistency();
    FuzzCheck(settings.GetLevelCount() >= 1, "at least one level");
    FuzzCheck(settings.GetCurrentIndex() >= 0 && settings.GetCurrentIndex() < settings.GetLevelCount(),
              "the current index names a level");
    for (const QualitySetting& level : settings.GetLevels())
    {
        FuzzCheck(IsOneOf(level.antiAliasing, {0, 2, 4, 8}), "a multisample count the device takes");
        FuzzCheck(level.anisotropicTextures >= kAnisoDisabled && level.anisotropicTextures <= kAnisoForceEnabled,
                  "a defined filtering mode");
        FuzzCheck(IsOneOf(level.shadowCascades, {1, 2, 4}), "1, 2 or 4 cascades");
        FuzzCheck(IsOneOf(level.blendWeights, {1, 2, 4}), "1, 2 or 4 bone weights");
        FuzzCheck(level.lodBias >= 0.0f, "a bias of at least 0");
        FuzzCheck(level.shadowDistance >= 0.0f, "a shadow distance of at least 0");
        FuzzCheck(level.textureQuality >= 0 && level.textureQuality <= 10, "a texture limit in range");
        FuzzCheck(level.maximumLODLevel >= 0 && level.maximumLODLevel <= 7, "a level of detail in range");
    }
    settings.AfterLoad(AfterLoadMode::LoadedFromFile);
    FuzzCheck(GetAnisotropicFilteringMode() == settings.GetCurrent().anisotropicTextures, "the level is applied");
}

void CheckRender(RenderSettings& settings)
{
    settings.CheckConsistency();
    FuzzCheck(settings.GetFogDensity() >= 0.0f && settings.GetFogDensity() <= 1.0f, "density in 0..1");
    FuzzCheck(settings.GetHaloStrength() >= 0.0f && settings.GetHaloStrength() <= 1.0f, "halo strength in 0..1");
    FuzzCheck(settings.GetReflectionBounces() >= 1 && settings.GetReflectionBounces() <= 5, "1 to 5 bounces");
    FuzzCheck(settings.GetDefaultReflectionResolution() >= 2, "a resolution of at least 2");
    const bool finiteFog = std::isfinite(settings.GetLinearFogStart()) && std::isfinite(settings.GetLinearFogEnd());
    if (finiteFog)
        FuzzCheck(settings.GetLinearFogEnd() >= settings.GetLinearFogStart(), "the fog ends after it starts");
    settings.AfterLoad(AfterLoadMode::LoadedFromFile);
    settings.SetupAmbient();
    FuzzCheck(settings.GetFogAmount(10.0f) >= 0.0f && settings.GetFogAmount(10.0f) <= 1.0f, "a fog amount in 0..1");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    const bool render = (data[0] & 4) != 0;
    Object* object = Produce(render ? int(ClassID(RenderSettings)) : int(ClassID(QualitySettings)));
    ReadStoredObjectForFuzz(*object, data, size, render ? setup->renderTree : setup->qualityTree);
    if (render)
        CheckRender(static_cast<RenderSettings&>(*object));
    else
        CheckQuality(static_cast<QualitySettings&>(*object));
    DestroySingleObject(object);
    return 0;
}
