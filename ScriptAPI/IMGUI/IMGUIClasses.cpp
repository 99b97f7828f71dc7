#include "ScriptAPI/IMGUI/IMGUIClasses.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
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
}
} // namespace OrvexEngine
