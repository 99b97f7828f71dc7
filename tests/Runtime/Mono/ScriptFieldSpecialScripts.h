#pragma once
// A script of the game's assembly with a field of each type the field serializer treats
// specially: the API's value objects (curves, gradients, styles, offsets), the API's value
// structs, arrays and lists of them, and a reference.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Rendering/Gradient.h"

namespace Game
{
class FieldSpecials : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldSpecials)
public:
    Ref<OrvexEngine::AnimationCurve> curve;
    Ref<OrvexEngine::Gradient> gradient;
    Ref<OrvexEngine::GUIStyle> style;
    Ref<OrvexEngine::RectOffset> offset;
    OrvexEngine::LayerMask mask;
    OrvexEngine::Color32 tint;
    OrvexEngine::Rect area;
    OrvexEngine::Bounds box;
    ScriptArray<Ref<OrvexEngine::RectOffset>> offsets;
    ScriptList<Ref<OrvexEngine::AnimationCurve>> curves;
    ScriptArray<Ref<OrvexEngine::GUIStyle>> styles;
    ScriptArray<Ref<OrvexEngine::Gradient>> gradients;
    ScriptArray<OrvexEngine::Rect> areas;
    ScriptArray<OrvexEngine::Color32> tints;
    Ref<OrvexEngine::GameObject> target;
};

// Counts the after-load call the serializer makes on styles.
class FieldStyleHook : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(FieldStyleHook)
public:
    void InternalOnAfterDeserialize() { ++calls; }
    int32_t calls = 0;
};

void DefineFieldSpecialScriptClasses();
} // namespace Game
