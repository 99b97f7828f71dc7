#include "Runtime/Graphics/TextureQualitySettings.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GraphicsDeviceHookLists.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture.h"

namespace
{
constexpr int kForcedMinimumAniso = 9;
constexpr int kMaximumAniso = 16;

int gAnisoMode = kAnisoEnabled;
int gUserMinAniso = 1;
int gUserMaxAniso = kMaximumAniso;
int gMipLevelLimit = 0;

// Every live texture; sorted by instance ID when asked, else in the object table's order.
dynamic_array<Object*> LiveTextures(bool sorted)
{
    dynamic_array<Object*> textures;
    Object::FindObjectsOfType(ClassID(Texture), &textures, sorted);
    return textures;
}

// Procedural textures are reloaded by their own system.
bool IsProceduralTexture(const Object& object)
{
    return object.GetClassID() == 186;
}
} // namespace

void SetAnisotropicFilteringMode(int mode, bool force)
{
    if (mode == gAnisoMode && !force)
        return;
    gAnisoMode = mode;
    if (mode == kAnisoForceEnabled)
        SetGlobalAnisoLimits(kForcedMinimumAniso, kMaximumAniso);
    else if (mode == kAnisoEnabled)
        SetGlobalAnisoLimits(1, kMaximumAniso);
    else
        SetGlobalAnisoLimits(1, 1);
    for (Object* object : LiveTextures(false))
        static_cast<Texture*>(object)->ApplySettings();
}

int GetAnisotropicFilteringMode()
{
    return gAnisoMode;
}

void SetGlobalAnisoLimits(int minimum, int maximum)
{
    // The device cannot take levels outside 1..16: a bad limit is reported and clamped.
    if (minimum < 1)
    {
        ErrorString("gUserMinAniso < 1");
        minimum = 1;
    }
    if (maximum > kMaximumAniso)
    {
        ErrorString("gUserMaxAniso > 16");
        maximum = kMaximumAniso;
    }
    gUserMinAniso = minimum > kMaximumAniso ? kMaximumAniso : minimum;
    gUserMaxAniso = maximum < 1 ? 1 : maximum;
}

void GetGlobalAnisoLimits(int& minimum, int& maximum)
{
    minimum = gUserMinAniso;
    maximum = gUserMaxAniso;
}

void SetGlobalMipLevelLimit(int limit, bool reload)
{
    if (limit == gMipLevelLimit)
        return;
    gMipLevelLimit = limit;
    if (!reload)
        return;
    for (Object* object : LiveTextures(false))
    {
        if (IsProceduralTexture(*object))
            continue;
        Texture* texture = static_cast<Texture*>(object);
        texture->UnloadFromGfxDevice(false);
        texture->UploadToGfxDevice();
    }
    ReloadAllProceduralMaterials(true, true);
    MarkAllSpriteUVsDirty();
}

int GetGlobalMipLevelLimit()
{
    return gMipLevelLimit;
}

void ReloadAllTextures(bool unload, bool upload, bool forceUnloadAll, bool keepTexEnvBindings)
{
    for (Object* object : LiveTextures(true))
    {
        if (IsProceduralTexture(*object))
            continue;
        Texture* texture = static_cast<Texture*>(object);
        if (unload)
        {
            texture->UnloadFromGfxDevice(forceUnloadAll);
            if (!keepTexEnvBindings)
                texture->DetachAllTexEnvUsers();
        }
        if (upload)
            texture->UploadToGfxDevice();
    }
    ReloadAllProceduralMaterials(unload, upload);
    // Sprite coordinates follow the device size of their texture, which an upload may change.
    MarkAllSpriteUVsDirty();
    if (upload)
        RunGraphicsDeviceHookLists();
}
