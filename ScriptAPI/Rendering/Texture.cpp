#include "ScriptAPI/Rendering/Texture.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_TEXTURE_CALL(name) "OrvexEngine.Texture::" name

InternalCallBinding<int32_t(const ScriptingObject*)> gGetWidth(
    ORVEX_TEXTURE_CALL("Internal_GetWidth(OrvexEngine.Texture)"));
InternalCallBinding<int32_t(const ScriptingObject*)> gGetHeight(
    ORVEX_TEXTURE_CALL("Internal_GetHeight(OrvexEngine.Texture)"));
InternalCallBinding<void(ScriptingObject*, int32_t)> gSetFilterMode(
    ORVEX_TEXTURE_CALL("set_filterMode(OrvexEngine.FilterMode)"));
InternalCallBinding<void(ScriptingObject*, int32_t)> gSetWrapMode(
    ORVEX_TEXTURE_CALL("set_wrapMode(OrvexEngine.TextureWrapMode)"));
InternalCallBinding<int32_t()> gActiveColorSpace("OrvexEngine.QualitySettings::get_activeColorSpace()");
} // namespace

int32_t Texture::get_width() const
{
    return Internal_GetWidth(this);
}

void Texture::set_width(int32_t)
{
    throw Exception("not implemented");
}

int32_t Texture::get_height() const
{
    return Internal_GetHeight(this);
}

void Texture::set_height(int32_t)
{
    throw Exception("not implemented");
}

void Texture::set_filterMode(FilterMode value)
{
    gSetFilterMode(this, int32_t(value));
}

void Texture::set_wrapMode(TextureWrapMode value)
{
    gSetWrapMode(this, int32_t(value));
}

int32_t Texture::Internal_GetWidth(const Texture* texture)
{
    return gGetWidth(texture);
}

int32_t Texture::Internal_GetHeight(const Texture* texture)
{
    return gGetHeight(texture);
}

ColorSpace QualitySettings::get_activeColorSpace()
{
    return ColorSpace(gActiveColorSpace());
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::Texture, "OrvexEngine.dll", "OrvexEngine", "Texture", OrvexEngine::Object,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(get_width);
    ORVEX_METHOD(get_height);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::QualitySettings, "OrvexEngine.dll", "OrvexEngine", "QualitySettings",
                   ScriptingObject, kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_activeColorSpace);
}

ORVEX_SCRIPT_ENUM(OrvexEngine::FilterMode, "OrvexEngine.dll", "OrvexEngine", "FilterMode")
ORVEX_SCRIPT_ENUM(OrvexEngine::TextureWrapMode, "OrvexEngine.dll", "OrvexEngine", "TextureWrapMode")
ORVEX_SCRIPT_ENUM(OrvexEngine::ColorSpace, "OrvexEngine.dll", "OrvexEngine", "ColorSpace")
