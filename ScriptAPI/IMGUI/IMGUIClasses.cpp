#include "ScriptAPI/IMGUI/IMGUIClasses.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUILayoutSizers.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUIScrollGroup.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"

namespace OrvexEngine
{
void DefineIMGUIClasses()
{
    Event::StaticClass();
    ScriptEnumClassOf<EventType>();
    ScriptEnumClassOf<EventModifiers>();
    GUIContent::StaticClass();
    DefineGUIStyleClasses();
    DefineGUISkinClasses();
    DefineGUIUtilityClasses();
    DefineGUIClasses();
    GUILayoutOption::StaticClass();
    GUILayoutEntry::StaticClass();
    GUILayoutGroup::StaticClass();
    GUIScrollGroup::StaticClass();
    GUIWordWrapSizer::StaticClass();
    GUIGridSizer::StaticClass();
    LayoutCache::StaticClass();
    GUILayoutUtility::StaticClass();
    GUILayout::StaticClass();
}
} // namespace OrvexEngine
