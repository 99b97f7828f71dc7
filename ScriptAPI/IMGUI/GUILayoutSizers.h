#pragma once
// The two entries whose size is not their content's plain size: word-wrapped content, whose
// height follows the width it gets, and the selection grid's block of buttons.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/IMGUI/GUILayoutEntry.h"

namespace OrvexEngine
{
class GUIContent;

class GUIWordWrapSizer final : public GUILayoutEntry
{
    ORVEX_SCRIPT_CLASS_BODY(GUIWordWrapSizer)
public:
    GUIWordWrapSizer() = default;
    GUIWordWrapSizer(const Ref<GUIStyle>& _style, const Ref<GUIContent>& _content, const GUILayoutOptions& options);
    void CalcWidth() override;
    void CalcHeight() override;

    Ref<GUIContent> content;
    float forcedMinHeight = 0;
    float forcedMaxHeight = 0;
};

class GUIGridSizer final : public GUILayoutEntry
{
    ORVEX_SCRIPT_CLASS_BODY(GUIGridSizer)
public:
    GUIGridSizer() = default;
    // In the layout event adds a sizer to the current group and answers (0, 0, 0, 0); in a
    // used event the dummy rectangle; otherwise the rectangle the layout gave that sizer.
    static Rect GetRect(const ScriptArray<Ref<GUIContent>>& contents, int32_t xCount, const Ref<GUIStyle>& style,
                        const GUILayoutOptions& options);

    int32_t count = 0;
    int32_t xCount = 0;
    float minButtonWidth = -1;
    float maxButtonWidth = -1;
    float minButtonHeight = -1;
    float maxButtonHeight = -1;

private:
    GUIGridSizer(const ScriptArray<Ref<GUIContent>>& contents, int32_t _xCount, const Ref<GUIStyle>& buttonStyle,
                 const GUILayoutOptions& options);
    int32_t get_rows() const;
};
} // namespace OrvexEngine
