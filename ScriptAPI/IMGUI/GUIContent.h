#pragma once
// What a control shows: a text, an image and a tooltip. Managed only; the engine copies it
// into its temporary content at each call that needs it.
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Rendering/Texture.h"

namespace OrvexEngine
{
class GUIContent final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(GUIContent)
public:
    GUIContent();
    explicit GUIContent(const ScriptString& text);
    explicit GUIContent(const Ref<Texture>& image);
    // Raises NullReferenceException for a null source.
    explicit GUIContent(const Ref<GUIContent>& source);
    ~GUIContent() override;

    ScriptString get_text() const { return m_Text; }
    void set_text(const ScriptString& value) { m_Text = value; }
    ScriptString get_tooltip() const { return m_Tooltip; }

    // The shared scratch content: valid until the next Temp.
    static const Ref<GUIContent>& Temp(const ScriptString& text);
    static ScriptArray<Ref<GUIContent>> Temp(const ScriptArray<ScriptString>& texts);
    static ScriptArray<Ref<GUIContent>> Temp(const ScriptArray<Ref<Texture>>& images);
    static void ClearStaticCache();
    static Ref<GUIContent> get_none();

    ScriptString m_Text;
    Ref<Texture> m_Image;
    ScriptString m_Tooltip;

    static Ref<GUIContent> none;
    static Ref<GUIContent> s_Text;
    static Ref<GUIContent> s_Image;
    static Ref<GUIContent> s_TextImage;
};
} // namespace OrvexEngine
