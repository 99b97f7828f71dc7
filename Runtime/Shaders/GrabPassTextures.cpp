#include "Runtime/Shaders/GrabPassTextures.h"
#include <algorithm>
#include <vector>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/RenderTextureCameraAccess.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/MaterialTextureBinding.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace
{
constexpr int kGrabDepthFormat = 2;
constexpr int kBilinearFilter = 1;

class GrabPassTextures : public Veltrace::GrabPassServices
{
public:
    bool GetGrabSize(int& width, int& height, bool& hdr) override
    {
        CameraManager* manager = GetCameraManagerPtr();
        Camera* camera = manager != nullptr ? manager->GetCurrentCameraPtr() : nullptr;
        if (camera == nullptr)
            return false;
        hdr = camera->GetUsingHDR();
        if (RenderTexture* active = RenderTexture::GetActive())
        {
            width = active->GetWidth();
            height = active->GetHeight();
            return true;
        }
        const Rectf viewport = camera->GetScreenViewportRect(false);
        width = int(unsigned(viewport.width + 0.5f));
        height = int(unsigned(viewport.height + 0.5f));
        return true;
    }

    void* RequestTexture(int width, int height, bool hdr) override
    {
        TempRenderTexturePool* pool = GetTempRenderTexturePool();
        if (pool == nullptr)
            return nullptr;
        RenderTexture* texture =
            pool->GetTempBuffer(width, height, kGrabDepthFormat, hdr ? kRTFormatDefaultHDR : kRTFormatDefault,
                                0, kTempBufferReadWriteDefault, 1);
        if (texture == nullptr)
            return nullptr;
        texture->SetName("GrabPass Temp");
        m_Handed.emplace_back(texture, texture->GetInstanceID());
        return texture;
    }

    void ReleaseTexture(void* handle) override
    {
        RenderTexture* texture = Resolve(handle);
        m_Handed.erase(std::remove_if(m_Handed.begin(), m_Handed.end(),
                                      [handle](const Handed& entry) { return entry.texture == handle; }),
                       m_Handed.end());
        TempRenderTexturePool* pool = GetTempRenderTexturePool();
        if (texture != nullptr && pool != nullptr)
            pool->ReleaseTempBuffer(texture);
    }

    void Grab(void* handle) override
    {
        RenderTexture* texture = Resolve(handle);
        RectInt rect;
        if (texture == nullptr || !GetCurrentCameraPixelRect(rect))
            return;
        texture->GrabPixels(rect.x, rect.y, rect.width, rect.height);
        texture->CorrectVerticalTexelSize(false);
    }

    void BindAsGlobal(void* handle, int32_t name) override
    {
        RenderTexture* texture = Resolve(handle);
        Veltrace::PropertySheet* globals = GetGlobalShaderState().properties;
        if (texture == nullptr || globals == nullptr)
            return;
        texture->SetFilterMode(kBilinearFilter);
        globals->SetTexture(name, GetTexEnvTextureForTexture(texture));
    }

private:
    struct Handed
    {
        Handed(RenderTexture* t, InstanceID i) : texture(t), id(i) {}
        RenderTexture* texture;
        InstanceID id;
    };

    // A texture the pool destroyed since (at a scene change or shutdown) is not touched.
    RenderTexture* Resolve(void* handle) const
    {
        for (const Handed& entry : m_Handed)
            if (entry.texture == handle)
                return Object::IDToPointer(entry.id) == entry.texture ? entry.texture : nullptr;
        return nullptr;
    }

    std::vector<Handed> m_Handed;
};

GrabPassTextures* gGrabPassTextures = nullptr;
} // namespace

void InstallGrabPassTextures()
{
    if (gGrabPassTextures == nullptr)
        gGrabPassTextures = new GrabPassTextures;
    Veltrace::SetGrabPassServices(gGrabPassTextures);
}

void RemoveGrabPassTextures()
{
    Veltrace::SetGrabPassServices(nullptr);
    Veltrace::ResetGrabTextures();
    delete gGrabPassTextures;
    gGrabPassTextures = nullptr;
}
