#pragma once
// The immediate-mode controls scripts call from OnGUI, and the GUI-wide switches: skin,
// changed, enabled and tooltip. Label, button and toggle are handled by the engine; boxes,
// groups, selection grids and sliders here.
#include <chrono>
#include <cstdint>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
class GUIContent;
class GUISkin;
class GUIStyle;

class GUI final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(GUI)
public:
    static const Ref<GUISkin>& get_skin();
    static void set_skin(const Ref<GUISkin>& value);
    static void set_changed(bool value);
    static bool get_enabled();
    static void set_tooltip(const ScriptString& value);
    static bool get_usePageScrollbars();
    static void InternalRepaintEditorWindow();

    static void Label(const Rect& position, const ScriptString& text);
    static void Label(const Rect& position, const ScriptString& text, const Ref<GUIStyle>& style);
    static void Label(const Rect& position, const Ref<GUIContent>& content, const Ref<GUIStyle>& style);
    static void Box(const Rect& position, const Ref<GUIContent>& content, const Ref<GUIStyle>& style);
    static bool Button(const Rect& position, const ScriptString& text);
    static bool Toggle(const Rect& position, bool value, const Ref<GUIContent>& content, const Ref<GUIStyle>& style);
    static bool DoToggle(const Rect& position, int32_t id, bool value, const Ref<GUIContent>& content,
                         const Ref<GUIStyle>& style);
    static int32_t SelectionGrid(const Rect& position, int32_t selected, const ScriptArray<Ref<GUIContent>>& contents,
                                 int32_t xCount, Ref<GUIStyle> style);
    static int32_t CalcTotalHorizSpacing(int32_t xCount, const Ref<GUIStyle>& style, const Ref<GUIStyle>& firstStyle,
                                         const Ref<GUIStyle>& midStyle, const Ref<GUIStyle>& lastStyle);
    static float HorizontalSlider(const Rect& position, float value, float leftValue, float rightValue,
                                  const Ref<GUIStyle>& slider, const Ref<GUIStyle>& thumb);
    static float Slider(const Rect& position, float value, float size, float start, float end,
                        const Ref<GUIStyle>& slider, const Ref<GUIStyle>& thumb, bool horiz, int32_t id);
    typedef ScriptDelegate<void(int32_t)> WindowFunction;
    // The engine's call of a window's function, under the window's skin when it has one (the
    // skin before is restored afterwards). The forced size and the style serve the layout.
    static void CallWindowDelegate(const WindowFunction::Handler& func, int32_t id, const Ref<GUISkin>& skin,
                                   int32_t forceRect, float width, float height, const Ref<GUIStyle>& style);

    static void BeginGroup(const Rect& position, const Ref<GUIContent>& content, const Ref<GUIStyle>& style);
    static void EndGroup();

    static int32_t boxHash;
    static int32_t repeatButtonHash;
    static int32_t toggleHash;
    static int32_t buttonGridHash;
    static int32_t sliderHash;
    static int32_t beginGroupHash;
    static int32_t scrollviewHash;
    static Ref<GUISkin> s_Skin;
    static std::chrono::system_clock::time_point nextScrollStepTime;
    static int32_t scrollTroughSide;

    // The element rectangles of a grid (exposed for the layout's grids).
    static ScriptArray<Rect> CalcMouseRects(const Rect& position, int32_t count, int32_t xCount, float elemWidth,
                                            float elemHeight, const Ref<GUIStyle>& style,
                                            const Ref<GUIStyle>& firstStyle, const Ref<GUIStyle>& midStyle,
                                            const Ref<GUIStyle>& lastStyle, bool addBorders);
    static int32_t GetButtonGridMouseSelection(const ScriptArray<Rect>& buttonRects, const Vector2& mousePos,
                                               bool findNearest);

private:
    static void DoLabel(const Rect& position, const Ref<GUIContent>& content, void* style);
    static bool DoButton(const Rect& position, const Ref<GUIContent>& content, void* style);
    static int32_t DoButtonGrid(const Rect& position, int32_t selected, const ScriptArray<Ref<GUIContent>>& contents,
                                int32_t xCount, const Ref<GUIStyle>& style, const Ref<GUIStyle>& firstStyle,
                                const Ref<GUIStyle>& midStyle, const Ref<GUIStyle>& lastStyle);
};

void DefineGUIClasses();
} // namespace OrvexEngine
