#include "ScriptAPI/Texture2D.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/Color.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_TEXTURE2D_CALL(name) "OrvexEngine.Texture2D::" name

InternalCallBinding<void(ScriptingObject*, int32_t, int32_t, int32_t, bool, bool, intptr_t)> gCreate(
    ORVEX_TEXTURE2D_CALL("Internal_Create(OrvexEngine.Texture2D,System.Int32,System.Int32,OrvexEngine.TextureFormat,"
                         "System.Boolean,System.Boolean,System.IntPtr)"));
InternalCallBinding<void(ScriptingObject*, int32_t, int32_t, const Color&)> gSetPixel(
    ORVEX_TEXTURE2D_CALL("INTERNAL_CALL_SetPixel(OrvexEngine.Texture2D,System.Int32,System.Int32,OrvexEngine.Color&)"));
InternalCallBinding<Color(const ScriptingObject*, int32_t, int32_t)> gGetPixel(
    ORVEX_TEXTURE2D_CALL("GetPixel(System.Int32,System.Int32)"));
InternalCallBinding<void(ScriptingObject*, bool, bool)> gApply(
    ORVEX_TEXTURE2D_CALL("Apply(System.Boolean,System.Boolean)"));
InternalCallBinding<ScriptArray<uint8_t>(ScriptingObject*, int32_t)> gEncodeToJPG(
    ORVEX_TEXTURE2D_CALL("EncodeToJPG(System.Int32)"));
} // namespace

Texture2D::Texture2D(int32_t width, int32_t height) : Texture2D(width, height, TextureFormat::ARGB32, true)
{
}

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipmap)
{
    Internal_Create(this, width, height, format, mipmap, false, 0);
}

void Texture2D::Internal_Create(Texture2D* mono, int32_t width, int32_t height, TextureFormat format, bool mipmap,
                                bool linear, intptr_t nativeTex)
{
    gCreate(mono, width, height, int32_t(format), mipmap, linear, nativeTex);
}

void Texture2D::SetPixel(int32_t x, int32_t y, const Color& color)
{
    INTERNAL_CALL_SetPixel(this, x, y, color);
}

void Texture2D::INTERNAL_CALL_SetPixel(Texture2D* self, int32_t x, int32_t y, const Color& color)
{
    gSetPixel(self, x, y, color);
}

Color Texture2D::GetPixel(int32_t x, int32_t y) const
{
    return gGetPixel(this, x, y);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    gApply(this, updateMipmaps, makeNoLongerReadable);
}

void Texture2D::Apply()
{
    Apply(true, false);
}

ScriptArray<uint8_t> Texture2D::EncodeToJPG(int32_t quality)
{
    return gEncodeToJPG(this, quality);
}

ScriptArray<uint8_t> Texture2D::EncodeToJPG()
{
    return EncodeToJPG(75);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::Texture2D, "OrvexEngine.dll", "OrvexEngine", "Texture2D", OrvexEngine::Texture,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(GetPixel);
    ORVEX_METHOD_OVERLOAD(Apply, void (OrvexEngine::Texture2D::*)());
}

ORVEX_SCRIPT_ENUM(OrvexEngine::TextureFormat, "OrvexEngine.dll", "OrvexEngine", "TextureFormat")
