#include "ScriptAPI/Modules/Font.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Rendering/Material.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<Ref<ScriptingObject>(const ScriptingObject*)> gGetMaterial("OrvexEngine.Font::get_material()");
InternalCallBinding<Ref<ScriptingObject>(const ScriptingObject*)> gGetFontNames("OrvexEngine.Font::get_fontNames()");
InternalCallBinding<bool(const ScriptingObject*)> gGetDynamic("OrvexEngine.Font::get_dynamic()");
InternalCallBinding<void(ScriptingObject*, const ScriptString&, int32_t, int32_t)> gRequestCharacters(
    "OrvexEngine.Font::RequestCharactersInTexture(string,int,OrvexEngine.FontStyle)");
InternalCallBinding<bool(ScriptingObject*, char16_t, CharacterInfo&, int32_t, int32_t)> gGetCharacterInfo(
    "OrvexEngine.Font::GetCharacterInfo(char,OrvexEngine.CharacterInfo&,int,OrvexEngine.FontStyle)");
} // namespace

FontTextureRebuiltHandler Font::textureRebuilt;

Ref<Material> Font::get_material() const
{
    return RefAs<Material>(gGetMaterial(this));
}

ScriptArray<ScriptString> Font::get_fontNames() const
{
    return ScriptArray<ScriptString>(static_cast<ScriptingArray*>(gGetFontNames(this).Get()));
}

bool Font::get_dynamic() const
{
    return gGetDynamic(this);
}

void Font::RequestCharactersInTexture(const ScriptString& characters, int32_t size, FontStyle style)
{
    gRequestCharacters(this, characters, size, int32_t(style));
}

bool Font::GetCharacterInfo(char16_t ch, CharacterInfo& info, int32_t size, FontStyle style)
{
    return gGetCharacterInfo(this, ch, info, size, int32_t(style));
}

void Font::InvokeTextureRebuilt_Internal(const Ref<Font>& font)
{
    if (!textureRebuilt.IsEmpty())
        textureRebuilt(font);
    if (font.Get() == nullptr)
        throw NullReferenceException("");
    if (!font->m_FontTextureRebuildCallback.IsEmpty())
        font->m_FontTextureRebuildCallback();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::Font, "OrvexEngine.dll", "OrvexEngine", "Font", OrvexEngine::Object,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_material);
    ORVEX_METHOD(get_fontNames);
    ORVEX_METHOD(get_dynamic);
    ORVEX_METHOD(RequestCharactersInTexture);
    ORVEX_METHOD(GetCharacterInfo);
    ORVEX_METHOD(InvokeTextureRebuilt_Internal);
}
