#pragma once
// The font asset: its material and family names, dynamic glyph requests and metrics, and
// the callbacks raised after the engine rebuilt a dynamic font's texture.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Modules/TextValueTypes.h"

namespace OrvexEngine
{
class Material;
class Font;

typedef ScriptDelegate<void()> FontTextureRebuildCallback;
typedef ScriptDelegate<void(const Ref<Font>&)> FontTextureRebuiltHandler;

class Font : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(Font)
public:
    // Raised with the font after the engine rebuilt a dynamic font's texture.
    static FontTextureRebuiltHandler textureRebuilt;

    Ref<Material> get_material() const;
    ScriptArray<ScriptString> get_fontNames() const;
    bool get_dynamic() const;
    void RequestCharactersInTexture(const ScriptString& characters, int32_t size, FontStyle style);
    bool GetCharacterInfo(char16_t ch, CharacterInfo& info, int32_t size, FontStyle style);
    void set_textureRebuildCallback(const FontTextureRebuildCallback& callback)
    {
        m_FontTextureRebuildCallback = callback;
    }

    // Called by the engine: the static event, then the font's own callback. Raises
    // NullReferenceException for a null font.
    static void InvokeTextureRebuilt_Internal(const Ref<Font>& font);

private:
    FontTextureRebuildCallback m_FontTextureRebuildCallback;
};
} // namespace OrvexEngine
