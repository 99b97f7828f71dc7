#include "Runtime/Scripting/Bindings/TextureNatives.h"
#include <algorithm>
#include <new>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "ScriptAPI/ByteArrays.h"
#include "ScriptAPI/Math/Color.h"

namespace
{
Texture& ScriptingObjectToTexture(const ScriptingObject* self)
{
    return NativeAs<Texture>(self);
}

Texture2D& ScriptingObjectToTexture2D(const ScriptingObject* self)
{
    return NativeAs<Texture2D>(self);
}

RenderTexture& ScriptingObjectToRenderTexture(const ScriptingObject* self)
{
    return NativeAs<RenderTexture>(self);
}

// Pixel access from scripts needs the CPU copy the readable flag promises.
Texture2D& ReadableTexture2D(const ScriptingObject* self)
{
    Texture2D& texture = ScriptingObjectToTexture2D(self);
    if (!texture.GetIsReadable())
        RaiseOrvexException("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
                            "can make the texture readable in the Texture Import Settings.",
                            texture.GetName());
    return texture;
}

OrvexEngine::Color ToScript(const ColorRGBAf& color)
{
    return OrvexEngine::Color{color.r, color.g, color.b, color.a};
}

ColorRGBAf ToEngine(const OrvexEngine::Color& color)
{
    return ColorRGBAf(color.r, color.g, color.b, color.a);
}

int DepthFormatForRequest(int32_t depth)
{
    if (depth < 1)
        return 0;
    return depth <= 16 ? 1 : 2;
}

// A made object owned by nobody yet: destroyed unless released.
template <class T> T& ProduceForScript()
{
    Object* object = Object::Produce(T::kClassID, 0, kMemTexture, ObjectCreationMode::Default);
    if (object == nullptr)
        throw std::bad_alloc();
    return *static_cast<T*>(object);
}

int32_t TextureGetWidth(const ScriptingObject* self)
{
    return ScriptingObjectToTexture(self).GetDataWidth();
}

int32_t TextureGetHeight(const ScriptingObject* self)
{
    return ScriptingObjectToTexture(self).GetDataHeight();
}

void TextureSetFilterMode(ScriptingObject* self, int32_t mode)
{
    ScriptingObjectToTexture(self).SetFilterMode(mode);
}

void TextureSetWrapMode(ScriptingObject* self, int32_t mode)
{
    ScriptingObjectToTexture(self).SetWrapMode(mode);
}

void Texture2DInternalCreate(ScriptingObject* handle, int32_t width, int32_t height, int32_t format, bool mipmap,
                             bool linear, intptr_t nativeTexture)
{
    if (handle == nullptr)
        RaiseNullReferenceExceptionForObject(nullptr);
    Texture2D& texture = ProduceForScript<Texture2D>();
    texture.Reset();
    if (!texture.InitTexture(width, height, TextureFormat(format), mipmap ? kTexInitMipMaps : 0, 1, nativeTexture))
    {
        DestroySingleObject(&texture);
        RaiseOrvexException("Failed to create texture because of invalid parameters.");
    }
    texture.SetStoredColorSpace(linear ? 0 : 1);
    BindManagedWrapper(handle, texture);
    texture.AfterLoad(AfterLoadMode::CreatedFromCode);
}

void Texture2DSetPixel(ScriptingObject* self, int32_t x, int32_t y, const OrvexEngine::Color& color)
{
    ReadableTexture2D(self).SetPixel(0, x, y, ToEngine(color));
}

OrvexEngine::Color Texture2DGetPixel(const ScriptingObject* self, int32_t x, int32_t y)
{
    return ToScript(ReadableTexture2D(self).GetPixel(0, x, y));
}

void Texture2DApply(ScriptingObject* self, bool updateMipmaps, bool makeNoLongerReadable)
{
    ReadableTexture2D(self).Apply(updateMipmaps, makeNoLongerReadable);
}

ScriptArray<uint8_t> Texture2DEncodeToJPG(ScriptingObject* self, int32_t quality)
{
    Texture2D& texture = ReadableTexture2D(self);
    dynamic_array<uint8_t> encoded(kMemTexture);
    if (!texture.EncodeTo(encoded, 1, std::clamp(quality, 0, 100)))
        return nullptr;
    return OrvexEngine::MakeByteArray(encoded.data(), encoded.size());
}

void RenderTextureInternalCreate(ScriptingObject* handle)
{
    if (handle == nullptr)
        RaiseNullReferenceExceptionForObject(nullptr);
    RenderTexture& texture = ProduceForScript<RenderTexture>();
    texture.SetCreatedFromScript(true);
    texture.Reset();
    BindManagedWrapper(handle, texture);
    texture.AfterLoad(AfterLoadMode::CreatedFromCode);
}

Ref<ScriptingObject> RenderTextureGetTemporary(int32_t width, int32_t height, int32_t depthBuffer, int32_t format,
                                               int32_t readWrite, int32_t antiAliasing)
{
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    // Flags 2: a two-dimensional texture for a script.
    const uint32_t flags = 2;
    RenderTexture* texture = pool->GetTempBuffer(width, height, DepthFormatForRequest(depthBuffer),
                                                 RenderTextureFormat(format), flags, readWrite, antiAliasing);
    return WrapperOf(texture);
}

void RenderTextureReleaseTemporary(ScriptingObject* temp)
{
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (pool != nullptr)
        pool->ReleaseTempBuffer(static_cast<RenderTexture*>(OptionalNativeOfClass(temp, RenderTexture::kClassID)));
}

int32_t RenderTextureGetWidth(const ScriptingObject* self)
{
    return ScriptingObjectToRenderTexture(self).GetWidth();
}

int32_t RenderTextureGetHeight(const ScriptingObject* self)
{
    return ScriptingObjectToRenderTexture(self).GetHeight();
}

void RenderTextureSetWidth(ScriptingObject* self, int32_t width)
{
    ScriptingObjectToRenderTexture(self).SetWidth(width);
}

void RenderTextureSetHeight(ScriptingObject* self, int32_t height)
{
    ScriptingObjectToRenderTexture(self).SetHeight(height);
}

void RenderTextureSetSRGBReadWrite(ScriptingObject* self, bool sRGB)
{
    ScriptingObjectToRenderTexture(self).SetSRGBReadWrite(sRGB);
}

void RenderTextureSetDepth(ScriptingObject* self, int32_t depth)
{
    ScriptingObjectToRenderTexture(self).SetDepthFormat(DepthFormatForRequest(depth));
}

void RenderTextureSetIsPowerOfTwo(ScriptingObject*, bool)
{
}

int32_t RenderTextureGetFormat(const ScriptingObject* self)
{
    return int32_t(ScriptingObjectToRenderTexture(self).GetColorFormat());
}

void RenderTextureSetFormat(ScriptingObject* self, int32_t format)
{
    ScriptingObjectToRenderTexture(self).SetColorFormat(RenderTextureFormat(format));
}

bool RenderTextureCreate(ScriptingObject* self)
{
    return ScriptingObjectToRenderTexture(self).Create();
}

void RenderTextureRelease(ScriptingObject* self)
{
    ScriptingObjectToRenderTexture(self).Release();
}

bool RenderTextureIsCreated(const ScriptingObject* self)
{
    return ScriptingObjectToRenderTexture(self).IsCreated();
}

void RenderTextureSetActive(ScriptingObject* texture)
{
    RenderTexture::SetActive(static_cast<RenderTexture*>(OptionalNativeOfClass(texture, RenderTexture::kClassID)),
                             0, -1, 0);
}

int32_t QualitySettingsGetActiveColorSpace()
{
    return GetActiveColorSpace();
}
} // namespace

void RegisterTextureNatives()
{
    RegisterInternalCall("OrvexEngine.Texture::Internal_GetWidth", &TextureGetWidth);
    RegisterInternalCall("OrvexEngine.Texture::Internal_GetHeight", &TextureGetHeight);
    RegisterInternalCall("OrvexEngine.Texture::set_filterMode", &TextureSetFilterMode);
    RegisterInternalCall("OrvexEngine.Texture::set_wrapMode", &TextureSetWrapMode);
    RegisterInternalCall("OrvexEngine.Texture2D::Internal_Create", &Texture2DInternalCreate);
    RegisterInternalCall("OrvexEngine.Texture2D::INTERNAL_CALL_SetPixel", &Texture2DSetPixel);
    RegisterInternalCall("OrvexEngine.Texture2D::GetPixel", &Texture2DGetPixel);
    RegisterInternalCall("OrvexEngine.Texture2D::Apply", &Texture2DApply);
    RegisterInternalCall("OrvexEngine.Texture2D::EncodeToJPG", &Texture2DEncodeToJPG);
    RegisterInternalCall("OrvexEngine.RenderTexture::Internal_CreateRenderTexture", &RenderTextureInternalCreate);
    RegisterInternalCall("OrvexEngine.RenderTexture::GetTemporary", &RenderTextureGetTemporary);
    RegisterInternalCall("OrvexEngine.RenderTexture::ReleaseTemporary", &RenderTextureReleaseTemporary);
    RegisterInternalCall("OrvexEngine.RenderTexture::Internal_GetWidth", &RenderTextureGetWidth);
    RegisterInternalCall("OrvexEngine.RenderTexture::Internal_GetHeight", &RenderTextureGetHeight);
    RegisterInternalCall("OrvexEngine.RenderTexture::Internal_SetWidth", &RenderTextureSetWidth);
    RegisterInternalCall("OrvexEngine.RenderTexture::Internal_SetHeight", &RenderTextureSetHeight);
    RegisterInternalCall("OrvexEngine.RenderTexture::Internal_SetSRGBReadWrite", &RenderTextureSetSRGBReadWrite);
    RegisterInternalCall("OrvexEngine.RenderTexture::set_depth", &RenderTextureSetDepth);
    RegisterInternalCall("OrvexEngine.RenderTexture::set_isPowerOfTwo", &RenderTextureSetIsPowerOfTwo);
    RegisterInternalCall("OrvexEngine.RenderTexture::get_format", &RenderTextureGetFormat);
    RegisterInternalCall("OrvexEngine.RenderTexture::set_format", &RenderTextureSetFormat);
    RegisterInternalCall("OrvexEngine.RenderTexture::INTERNAL_CALL_Create", &RenderTextureCreate);
    RegisterInternalCall("OrvexEngine.RenderTexture::INTERNAL_CALL_Release", &RenderTextureRelease);
    RegisterInternalCall("OrvexEngine.RenderTexture::INTERNAL_CALL_IsCreated", &RenderTextureIsCreated);
    RegisterInternalCall("OrvexEngine.RenderTexture::set_active", &RenderTextureSetActive);
    RegisterInternalCall("OrvexEngine.QualitySettings::get_activeColorSpace", &QualitySettingsGetActiveColorSpace);
}
