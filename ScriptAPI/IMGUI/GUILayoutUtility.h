#pragma once
// Runs the automatic layout of OnGUI: in the layout event every layouted control adds an entry
// to a tree kept per GUI owner or window; once OnGUI returns the tree is laid out, and the
// later events of the same layout read the rectangles back in call order.
#include <cstdint>
#include <map>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/IMGUI/GUILayoutOption.h"
#include "ScriptAPI/Math/Rect.h"

class ScriptingClass;

namespace OrvexEngine
{
class GenericStack;
class GUIContent;
class GUILayoutGroup;
class GUIStyle;

// One layout tree: the innermost open group, the open groups and the free-standing areas.
class LayoutCache final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(LayoutCache)
public:
    LayoutCache();
    Ref<GUILayoutGroup> topLevel;
    Ref<GenericStack> layoutGroups;
    Ref<GUILayoutGroup> windows;
};

class GUILayoutUtility final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(GUILayoutUtility)
public:
    static Ref<LayoutCache> SelectIDList(int32_t instanceID, bool isWindow);
    static void Begin(int32_t instanceID);
    static void BeginWindow(int32_t windowID, const Ref<GUIStyle>& style, const GUILayoutOptions& options);
    static void EndGroup(const ScriptString& groupName);
    static void Layout();
    static void LayoutFromEditorWindow();
    static void LayoutFreeGroup(const Ref<GUILayoutGroup>& toplevel);
    static Ref<GUILayoutGroup> BeginLayoutGroup(const Ref<GUIStyle>& style, const GUILayoutOptions& options,
                                                ScriptingClass* LayoutType);
    static void EndLayoutGroup();
    static Ref<GUILayoutGroup> BeginLayoutArea(const Ref<GUIStyle>& style, ScriptingClass* LayoutType);
    static Rect GetRect(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options);
    // The style marking space entries; its stretchWidth is false at every read.
    static Ref<GUIStyle> get_spaceStyle();

    static std::map<int32_t, Ref<LayoutCache>> storedLayouts;
    static std::map<int32_t, Ref<LayoutCache>> storedWindows;
    static Ref<LayoutCache> current;
    static Rect kDummyRect;
    static Ref<GUIStyle> s_SpaceStyle;

private:
    static void LayoutSingleGroup(const Ref<GUILayoutGroup>& i);
    static Rect Internal_GetWindowRect(int32_t windowID);
    static void Internal_MoveWindow(int32_t windowID, const Rect& r);
    static Ref<GUILayoutGroup> CreateGUILayoutGroupInstanceOfType(ScriptingClass* LayoutType);
    static Rect DoGetRect(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options);
};

// GUILayoutUtility::current, made on first use.
LayoutCache& CurrentLayoutCache();
} // namespace OrvexEngine
