#pragma once
// One control's claim on the automatic layout: its size range, its stretch weights, its style
// and, once the layout has run, its rectangle.
#include <cstdint>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/IMGUI/GUILayoutOption.h"
#include "ScriptAPI/Math/Rect.h"

namespace OrvexEngine
{
class GUIStyle;
class RectOffset;

class GUILayoutEntry : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(GUILayoutEntry)
public:
    GUILayoutEntry();
    // A null style becomes GUIStyle.none.
    GUILayoutEntry(float _minWidth, float _maxWidth, float _minHeight, float _maxHeight, const Ref<GUIStyle>& _style);
    // The style as given (a null one fails in the style settings), then the options.
    GUILayoutEntry(float _minWidth, float _maxWidth, float _minHeight, float _maxHeight, const Ref<GUIStyle>& _style,
                   const GUILayoutOptions& options);

    const Ref<GUIStyle>& get_style() const { return m_Style; }
    void set_style(const Ref<GUIStyle>& value);

    virtual Ref<RectOffset> get_margin() const;
    // The margin as the layout reads it, several times for each child in every pass: fetched
    // once per entry and style, so the style's handle is made once while any entry holds it.
    const RectOffset& LayoutMargin() const;
    virtual void CalcWidth() {}
    virtual void CalcHeight() {}
    virtual void SetHorizontal(float x, float width);
    virtual void SetVertical(float y, float height);
    virtual void ApplyOptions(const GUILayoutOptions& options);
    virtual ScriptString ToString() const;

    float minWidth = 0;
    float maxWidth = 0;
    float minHeight = 0;
    float maxHeight = 0;
    Rect rect = Rect(0, 0, 0, 0);
    int32_t stretchWidth = 0;
    int32_t stretchHeight = 0;

    static Rect kDummyRect;
    static int32_t indent;

protected:
    virtual void ApplyStyleSettings(const Ref<GUIStyle>& style);
    // The entry's own rules, whatever a subclass overrides.
    void ApplyEntryOptions(const GUILayoutOptions& options);
    void ApplyEntryStyleSettings(const Ref<GUIStyle>& style);
    ScriptString EntryToString() const;

    Ref<GUIStyle> m_Style;

private:
    mutable Ref<RectOffset> m_LayoutMargin;
};

// Reads a style the layout cannot do without: NullReferenceException for none.
GUIStyle& LayoutStyle(const Ref<GUIStyle>& style);
} // namespace OrvexEngine
