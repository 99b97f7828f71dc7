#include "ScriptAPI/Rendering/RenderTexture.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_RT_CALL(name) "OrvexEngine.RenderTexture::" name

InternalCallBinding<void(ScriptingObject*)> gCreateRenderTexture(
    ORVEX_RT_CALL("Internal_CreateRenderTexture(OrvexEngine.RenderTexture)"));
InternalCallBinding<Ref<ScriptingObject>(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)> gGetTemporary(
    ORVEX_RT_CALL("GetTemporary(System.Int32,System.Int32,System.Int32,OrvexEngine.RenderTextureFormat,"
                  "OrvexEngine.RenderTextureReadWrite,System.Int32)"));
InternalCallBinding<void(ScriptingObject*)> gReleaseTemporary(
    ORVEX_RT_CALL("ReleaseTemporary(OrvexEngine.RenderTexture)"));
InternalCallBinding<int32_t(const ScriptingObject*)> gGetWidth(
    ORVEX_RT_CALL("Internal_GetWidth(OrvexEngine.RenderTexture)"));
InternalCallBinding<int32_t(const ScriptingObject*)> gGetHeight(
    ORVEX_RT_CALL("Internal_GetHeight(OrvexEngine.RenderTexture)"));
InternalCallBinding<void(ScriptingObject*, int32_t)> gSetWidth(
    ORVEX_RT_CALL("Internal_SetWidth(OrvexEngine.RenderTexture,System.Int32)"));
InternalCallBinding<void(ScriptingObject*, int32_t)> gSetHeight(
    ORVEX_RT_CALL("Internal_SetHeight(OrvexEngine.RenderTexture,System.Int32)"));
InternalCallBinding<void(ScriptingObject*, bool)> gSetSRGBReadWrite(
    ORVEX_RT_CALL("Internal_SetSRGBReadWrite(OrvexEngine.RenderTexture,System.Boolean)"));
InternalCallBinding<void(ScriptingObject*, int32_t)> gSetDepth(ORVEX_RT_CALL("set_depth(System.Int32)"));
InternalCallBinding<void(ScriptingObject*, bool)> gSetIsPowerOfTwo(ORVEX_RT_CALL("set_isPowerOfTwo(System.Boolean)"));
InternalCallBinding<int32_t(const ScriptingObject*)> gGetFormat(ORVEX_RT_CALL("get_format()"));
InternalCallBinding<void(ScriptingObject*, int32_t)> gSetFormat(
    ORVEX_RT_CALL("set_format(OrvexEngine.RenderTextureFormat)"));
InternalCallBinding<bool(ScriptingObject*)> gCreate(ORVEX_RT_CALL("INTERNAL_CALL_Create(OrvexEngine.RenderTexture)"));
InternalCallBinding<void(ScriptingObject*)> gRelease(
    ORVEX_RT_CALL("INTERNAL_CALL_Release(OrvexEngine.RenderTexture)"));
InternalCallBinding<bool(const ScriptingObject*)> gIsCreated(
    ORVEX_RT_CALL("INTERNAL_CALL_IsCreated(OrvexEngine.RenderTexture)"));
InternalCallBinding<void(ScriptingObject*)> gSetActive(ORVEX_RT_CALL("set_active(OrvexEngine.RenderTexture)"));
} // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth)
{
    Internal_CreateRenderTexture(this);
    set_width(width);
    set_height(height);
    set_depth(depth);
    set_format(RenderTextureFormat::Default);
    Internal_SetSRGBReadWrite(this, QualitySettings::get_activeColorSpace() == ColorSpace::Linear);
}

Ref<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depthBuffer,
                                               RenderTextureFormat format, RenderTextureReadWrite readWrite,
                                               int32_t antiAliasing)
{
    return RefAs<RenderTexture>(
        gGetTemporary(width, height, depthBuffer, int32_t(format), int32_t(readWrite), antiAliasing));
}

Ref<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depthBuffer,
                                               RenderTextureFormat format)
{
    return GetTemporary(width, height, depthBuffer, format, RenderTextureReadWrite::Default, 1);
}

Ref<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depthBuffer)
{
    return GetTemporary(width, height, depthBuffer, RenderTextureFormat::Default);
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& temp)
{
    gReleaseTemporary(temp.Get());
}

int32_t RenderTexture::get_width() const
{
    return Internal_GetWidth(this);
}

void RenderTexture::set_width(int32_t value)
{
    Internal_SetWidth(this, value);
}

int32_t RenderTexture::get_height() const
{
    return Internal_GetHeight(this);
}

void RenderTexture::set_height(int32_t value)
{
    Internal_SetHeight(this, value);
}

void RenderTexture::set_depth(int32_t value)
{
    gSetDepth(this, value);
}

void RenderTexture::set_isPowerOfTwo(bool value)
{
    gSetIsPowerOfTwo(this, value);
}

RenderTextureFormat RenderTexture::get_format() const
{
    return RenderTextureFormat(gGetFormat(this));
}

void RenderTexture::set_format(RenderTextureFormat value)
{
    gSetFormat(this, int32_t(value));
}

bool RenderTexture::Create()
{
    return INTERNAL_CALL_Create(this);
}

void RenderTexture::Release()
{
    INTERNAL_CALL_Release(this);
}

bool RenderTexture::IsCreated() const
{
    return INTERNAL_CALL_IsCreated(this);
}

void RenderTexture::set_active(const Ref<RenderTexture>& value)
{
    gSetActive(value.Get());
}

void RenderTexture::Internal_CreateRenderTexture(RenderTexture* rt)
{
    gCreateRenderTexture(rt);
}

int32_t RenderTexture::Internal_GetWidth(const RenderTexture* mono)
{
    return gGetWidth(mono);
}

int32_t RenderTexture::Internal_GetHeight(const RenderTexture* mono)
{
    return gGetHeight(mono);
}

void RenderTexture::Internal_SetWidth(RenderTexture* mono, int32_t width)
{
    gSetWidth(mono, width);
}

void RenderTexture::Internal_SetHeight(RenderTexture* mono, int32_t height)
{
    gSetHeight(mono, height);
}

void RenderTexture::Internal_SetSRGBReadWrite(RenderTexture* mono, bool sRGB)
{
    gSetSRGBReadWrite(mono, sRGB);
}

bool RenderTexture::INTERNAL_CALL_Create(RenderTexture* self)
{
    return gCreate(self);
}

void RenderTexture::INTERNAL_CALL_Release(RenderTexture* self)
{
    gRelease(self);
}

bool RenderTexture::INTERNAL_CALL_IsCreated(const RenderTexture* self)
{
    return gIsCreated(self);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::RenderTexture, "OrvexEngine.dll", "OrvexEngine", "RenderTexture",
                   OrvexEngine::Texture, kTypeAttributePublic)
{
    ORVEX_METHOD(Create);
    ORVEX_METHOD(Release);
    ORVEX_METHOD(IsCreated);
}

ORVEX_SCRIPT_ENUM(OrvexEngine::RenderTextureFormat, "OrvexEngine.dll", "OrvexEngine", "RenderTextureFormat")
ORVEX_SCRIPT_ENUM(OrvexEngine::RenderTextureReadWrite, "OrvexEngine.dll", "OrvexEngine", "RenderTextureReadWrite")
