#pragma once
// A skin: the styles of every built-in control, custom styles looked up by name (ignoring
// case), a font and the text-editing settings. One skin is current during a GUI pass.
#include <map>
#include <string>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/Math/Color.h"

namespace OrvexEngine
{
class GUISettings final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(GUISettings)
public:
    bool m_DoubleClickSelectsWord = true;
    bool m_TripleClickSelectsLine = true;
    Color m_CursorColor{1, 1, 1, 1};
    float m_CursorFlashSpeed = -1.0f;
    Color m_SelectionColor{0.5f, 0.5f, 1, 1};
};

class GUISkin : public ScriptableObject
{
    ORVEX_SCRIPT_CLASS_BODY(GUISkin)
public:
    // The style slots in the order the cache names them.
    enum StyleSlot
    {
        kBox,
        kButton,
        kToggle,
        kLabel,
        kWindow,
        kTextField,
        kTextArea,
        kHorizontalSlider,
        kHorizontalSliderThumb,
        kVerticalSlider,
        kVerticalSliderThumb,
        kHorizontalScrollbar,
        kHorizontalScrollbarThumb,
        kHorizontalScrollbarLeftButton,
        kHorizontalScrollbarRightButton,
        kVerticalScrollbar,
        kVerticalScrollbarThumb,
        kVerticalScrollbarUpButton,
        kVerticalScrollbarDownButton,
        kScrollView,
        kStyleSlotCount
    };
    // The cache names of the slots, lower case.
    static const char* const kStyleNames[kStyleSlotCount];

    GUISkin();
    void OnEnable();
    void Apply();

    Ref<Object> get_font() const { return m_Font; }
    void set_font(const Ref<Object>& value);
    const Ref<GUIStyle>& GetSlot(StyleSlot slot) const { return m_Styles[slot]; }
    void SetSlot(StyleSlot slot, const Ref<GUIStyle>& style);
    const Ref<GUIStyle>& get_box() const { return m_Styles[kBox]; }
    const Ref<GUIStyle>& get_button() const { return m_Styles[kButton]; }
    const Ref<GUIStyle>& get_toggle() const { return m_Styles[kToggle]; }
    const Ref<GUIStyle>& get_label() const { return m_Styles[kLabel]; }
    const Ref<GUIStyle>& get_window() const { return m_Styles[kWindow]; }
    const Ref<GUIStyle>& get_horizontalSlider() const { return m_Styles[kHorizontalSlider]; }
    const Ref<GUIStyle>& get_horizontalSliderThumb() const { return m_Styles[kHorizontalSliderThumb]; }
    const Ref<GUIStyle>& get_scrollView() const { return m_Styles[kScrollView]; }
    ScriptArray<Ref<GUIStyle>> get_customStyles() const { return m_CustomStyles; }
    void set_customStyles(const ScriptArray<Ref<GUIStyle>>& value);
    Ref<GUISettings> get_settings() const { return m_Settings; }
    static Ref<GUIStyle> get_error();

    Ref<GUIStyle> GetStyle(const ScriptString& styleName);
    // Null when no style has the name, whatever its case.
    Ref<GUIStyle> FindStyle(const ScriptString& styleName);
    void MakeCurrent();

    static Ref<GUISkin> current;
    static Ref<GUIStyle> ms_Error;
    // Called each time a skin becomes current.
    static ScriptDelegate<void()> m_SkinChanged;

private:
    void BuildStyleCache();

    Ref<Object> m_Font;
    Ref<GUIStyle> m_Styles[kStyleSlotCount];
    ScriptArray<Ref<GUIStyle>> m_CustomStyles;
    Ref<GUISettings> m_Settings;
    // Keys lower-cased (ordinal, ignoring case); null until built.
    std::map<std::string, Ref<GUIStyle>>* m_Cache = nullptr;

public:
    ~GUISkin() override;
};

void DefineGUISkinClasses();
} // namespace OrvexEngine
