#pragma once
// The laid-out controls: each asks the layout for its rectangle (sized from its content, its
// style and the options) and then runs the matching GUI control in it.
#include <cstdint>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/IMGUI/GUILayoutOption.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Rendering/Texture.h"

namespace OrvexEngine
{
class GUIContent;
class GUIStyle;

class GUILayout final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(GUILayout)
public:
    static Ref<GUILayoutOption> Width(float width);
    static Ref<GUILayoutOption> Height(float height);

    static void Label(const ScriptString& text, const GUILayoutOptions& options = nullptr);
    static bool Button(const ScriptString& text, const GUILayoutOptions& options = nullptr);
    static bool Toggle(bool value, const ScriptString& text, const GUILayoutOptions& options = nullptr);
    static int32_t SelectionGrid(int32_t selected, const ScriptArray<ScriptString>& texts, int32_t xCount,
                                 const GUILayoutOptions& options = nullptr);
    static int32_t SelectionGrid(int32_t selected, const ScriptArray<Ref<Texture>>& images, int32_t xCount,
                                 const GUILayoutOptions& options = nullptr);
    static int32_t SelectionGrid(int32_t selected, const ScriptArray<Ref<GUIContent>>& contents, int32_t xCount,
                                 const Ref<GUIStyle>& style, const GUILayoutOptions& options = nullptr);
    static float HorizontalSlider(float value, float leftValue, float rightValue,
                                  const GUILayoutOptions& options = nullptr);

    static void BeginHorizontal(const GUILayoutOptions& options = nullptr);
    static void BeginHorizontal(const Ref<GUIContent>& content, const Ref<GUIStyle>& style,
                                const GUILayoutOptions& options = nullptr);
    static void EndHorizontal();
    static void BeginArea(const Rect& screenRect, const Ref<GUIStyle>& style);
    static void BeginArea(const Rect& screenRect, const Ref<GUIContent>& content, const Ref<GUIStyle>& style);
    static void EndArea();

private:
    static void DoLabel(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options);
    static bool DoToggle(bool value, const Ref<GUIContent>& content, const Ref<GUIStyle>& style,
                         const GUILayoutOptions& options);
    static float DoHorizontalSlider(float value, float leftValue, float rightValue, const Ref<GUIStyle>& slider,
                                    const Ref<GUIStyle>& thumb, const GUILayoutOptions& options);
};

// An options array for C++ callers: LayoutOptions({GUILayout::Width(80)}).
GUILayoutOptions LayoutOptions(std::initializer_list<Ref<GUILayoutOption>> options);
} // namespace OrvexEngine
