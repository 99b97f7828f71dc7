#pragma once
// The event logic of sliders and scrollbar-like controls: thumb drags, trough jumps and
// paging, with the drag state of each control kept in its GUI state object.
#include <cstdint>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Math/Rect.h"

namespace OrvexEngine
{
class GUIStyle;

class SliderState final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(SliderState)
public:
    float dragStartPos = 0.0f;
    float dragStartValue = 0.0f;
    bool isDragging = false;
};

struct SliderHandler
{
    SliderHandler(const Rect& position, float currentValue, float size, float start, float end,
                  const Ref<GUIStyle>& slider, const Ref<GUIStyle>& thumb, bool horiz, int32_t id);
    // The value after the current event.
    float Handle();

    // Exposed for tests of the geometry.
    float ValuesPerPixel() const;
    Rect ThumbRect() const;

private:
    float OnMouseDown();
    float OnMouseDrag();
    float OnMouseUp();
    float OnRepaint();
    int32_t CurrentEventType() const;
    bool IsEmptySlider() const { return start == end; }
    bool SupportsPageMovements() const;
    Ref<SliderState> State() const;
    void StartDraggingWithValue(float dragStartValue);
    float MinValue() const;
    float MaxValue() const;
    float Clamp(float value) const;
    float ClampedCurrentValue() const { return Clamp(currentValue); }
    float MousePosition() const;
    float ThumbSize() const;
    Rect ThumbSelectionRect() const;
    float ValueForCurrentMousePosition() const;
    float PageUpMovementBound() const;
    float PageMovementValue() const;
    int32_t CurrentScrollTroughSide() const;

    Rect position;
    float currentValue;
    float size;
    float start;
    float end;
    Ref<GUIStyle> slider;
    Ref<GUIStyle> thumb;
    bool horiz;
    int32_t id;
};
} // namespace OrvexEngine
