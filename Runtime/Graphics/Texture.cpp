#include "Runtime/Graphics/Texture.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsDeviceHookLists.h"
#include "Runtime/Graphics/TextureDevice.h"
#include "Runtime/Graphics/TextureEnvironmentUser.h"
#include "Runtime/Graphics/TextureObjectMap.h"
#include "Runtime/Graphics/TextureQualitySettings.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(Texture, &Texture::InitializeClass, nullptr, &Texture::CleanupClass)

namespace
{
// The device lost its textures: upload every one again, keeping what samples them bound.
void ReloadTexturesOnDevice()
{
    ReloadAllTextures(true, true, false, true);
}
} // namespace

void Texture::InitializeClass()
{
    CreateTextureObjectMap();
    CallbackArray<GlobalCallback>& list = GetGraphicsDeviceHookLists().reloadTextures;
    list.Unregister(&ReloadTexturesOnDevice);
    list.Register(&ReloadTexturesOnDevice);
}

void Texture::CleanupClass()
{
    GetGraphicsDeviceHookLists().reloadTextures.Unregister(&ReloadTexturesOnDevice);
    DestroyTextureObjectMap();
}

Texture::Texture(MemoryLabel label) : NamedObject(label), m_TexEnvUsers(kMemDynamicArray)
{
    if (GfxDevice* device = GetTextureDevice())
        m_TexID = device->CreateTextureID();
}

Texture::~Texture() = default;

void Texture::CleanupBeforeDelete()
{
    if (m_TexID != 0)
    {
        TextureObjectMapErase(m_TexID);
        if (GfxDevice* device = GetTextureDevice())
            device->FreeTextureID(m_TexID);
        m_TexID = 0;
    }
    DetachAllTexEnvUsers();
    Super::CleanupBeforeDelete();
}

void Texture::CheckConsistency()
{
    Super::CheckConsistency();
    m_TextureSettings.CheckConsistency();
}

void Texture::Reset()
{
    Super::Reset();
    m_UsageMode = 0;
    m_ColorSpace = 0;
}

int Texture::GetActiveTextureColorSpace() const
{
    return GetActiveColorSpace() == 1 ? m_ColorSpace : 0;
}

void Texture::ApplySettings()
{
    m_TextureSettings.Apply(m_TexID, GetDimension(), HasMipMap(), GetActiveTextureColorSpace());
    NotifyTexEnvUsersOfMipBias();
}

void Texture::SetFilterMode(int mode)
{
    if (m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
    if (m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::SetUsageMode(int mode)
{
    if (m_UsageMode == mode)
        return;
    m_UsageMode = mode;
    ApplySettings();
}

void Texture::SetStoredColorSpace(int colorSpace)
{
    if (m_ColorSpace == colorSpace)
        return;
    m_ColorSpace = colorSpace;
    ApplySettings();
}

void Texture::SetUVScale(float x, float y)
{
    m_UVScaleX = x;
    m_UVScaleY = y;
    NotifyTexEnvUsersOfUVScale();
}

void Texture::AddTexEnvUser(TextureEnvironmentUser* user)
{
    user->SetTextureBackReference(this, int(m_TexEnvUsers.size()));
    m_TexEnvUsers.push_back(user);
}

void Texture::RemoveTexEnvUser(TextureEnvironmentUser* user, int index)
{
    if (index < 0 || size_t(index) >= m_TexEnvUsers.size())
        return;
    TextureEnvironmentUser* last = m_TexEnvUsers.back();
    m_TexEnvUsers[size_t(index)] = last;
    last->SetTextureBackReference(this, index);
    m_TexEnvUsers.pop_back();
    user->SetTextureBackReference(nullptr, 0);
}

void Texture::DetachAllTexEnvUsers()
{
    for (TextureEnvironmentUser* user : m_TexEnvUsers)
        user->SetTextureBackReference(nullptr, 0);
    m_TexEnvUsers.clear();
}

void Texture::NotifyTexEnvUsersOfMipBias()
{
    for (TextureEnvironmentUser* user : m_TexEnvUsers)
        user->SetMipBias(m_TextureSettings.m_MipBias);
}

void Texture::NotifyTexEnvUsersOfUVScale()
{
    for (TextureEnvironmentUser* user : m_TexEnvUsers)
        user->SetUVScale(m_UVScaleX, m_UVScaleY);
}
