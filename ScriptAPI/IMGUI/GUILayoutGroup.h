#pragma once
// A layout entry holding others, stacked vertically or horizontally: it sizes itself from its
// children (widths first, then heights) and hands each child its share.
#include <cstdint>
#include <vector>
#include "ScriptAPI/IMGUI/GUILayoutEntry.h"

namespace OrvexEngine
{
class GUILayoutGroup : public GUILayoutEntry
{
    ORVEX_SCRIPT_CLASS_BODY(GUILayoutGroup)
public:
    GUILayoutGroup();

    Ref<RectOffset> get_margin() const override;
    void CalcWidth() override;
    void CalcHeight() override;
    void SetHorizontal(float x, float width) override;
    void SetVertical(float y, float height) override;
    void ApplyOptions(const GUILayoutOptions& options) override;
    ScriptString ToString() const override;

    void ResetCursor() { cursor = 0; }
    // The next child in creation order; ArgumentException past the last one.
    const Ref<GUILayoutEntry>& GetNext();
    void Add(const Ref<GUILayoutEntry>& e) { entries.push_back(e); }

    std::vector<Ref<GUILayoutEntry>> entries;
    bool isVertical = true;
    bool resetCoords = false;
    float spacing = 0;
    bool sameSize = true;
    bool isWindow = false;
    int32_t windowID = -1;
    int32_t cursor = 0;
    int32_t stretchableCountX = 100;
    int32_t stretchableCountY = 100;
    bool userSpecifiedWidth = false;
    bool userSpecifiedHeight = false;
    float childMinWidth = 100;
    float childMaxWidth = 100;
    float childMinHeight = 100;
    float childMaxHeight = 100;

protected:
    void ApplyStyleSettings(const Ref<GUIStyle>& style) override;
    void VisitOtherReferences(ScriptingReferenceVisitor& visitor) const override;

    Ref<RectOffset> m_Margin;
};
} // namespace OrvexEngine
