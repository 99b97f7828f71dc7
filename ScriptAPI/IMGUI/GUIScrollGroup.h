#pragma once
// A layout group for scrolled content: the content keeps its own size, and the group takes
// room for the scroll bars it finds it needs.
#include "ScriptAPI/IMGUI/GUILayoutGroup.h"

namespace OrvexEngine
{
class GUIScrollGroup final : public GUILayoutGroup
{
    ORVEX_SCRIPT_CLASS_BODY(GUIScrollGroup)
public:
    GUIScrollGroup() = default;
    void CalcWidth() override;
    void SetHorizontal(float x, float width) override;
    void CalcHeight() override;
    void SetVertical(float y, float height) override;

    float calcMinWidth = 0;
    float calcMaxWidth = 0;
    float calcMinHeight = 0;
    float calcMaxHeight = 0;
    float clientWidth = 0;
    float clientHeight = 0;
    bool allowHorizontalScroll = true;
    bool allowVerticalScroll = true;
    bool needsHorizontalScrollbar = false;
    bool needsVerticalScrollbar = false;
    Ref<GUIStyle> horizontalScrollbar;
    Ref<GUIStyle> verticalScrollbar;
};
} // namespace OrvexEngine
