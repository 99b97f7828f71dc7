#include "Runtime/Mono/Serialization/ScriptFieldClasses.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include <initializer_list>
#include <utility>
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

namespace
{
const ScriptFieldClasses* gOverrides = nullptr;

void Override(ManagedClass& entry, ManagedClass replacement)
{
    if (replacement != nullptr)
        entry = replacement;
}
ManagedClass EngineClass(const char* name)
{
    return FindManagedClass(kEngineImageName, "OrvexEngine", name);
}
} // namespace

void FindScriptFieldClasses(ScriptFieldClasses& classes)
{
    classes.monoBehaviour = EngineClass("MonoBehaviour");
    classes.scriptableObject = EngineClass("ScriptableObject");
    classes.systemObject = FindManagedClass(kCoreLibraryImageName, "System", "Object");
    classes.multicastDelegate = FindManagedClass(kCoreLibraryImageName, "System", "MulticastDelegate");
    classes.engineObject = EngineClass("Object");
    classes.serializeField = EngineClass("SerializeField");
    classes.serializePrivateVariables = EngineClass("SerializePrivateVariables");
    classes.serializationCallbackReceiver = EngineClass("ISerializationCallbackReceiver");
    if (classes.serializationCallbackReceiver != nullptr)
    {
        classes.onBeforeSerialize = ManagedClassFindMethod(classes.serializationCallbackReceiver, "OnBeforeSerialize", 0);
        classes.onAfterDeserialize = ManagedClassFindMethod(classes.serializationCallbackReceiver, "OnAfterDeserialize", 0);
    }
    classes.vector2 = EngineClass("Vector2");
    classes.vector3 = EngineClass("Vector3");
    classes.vector4 = EngineClass("Vector4");
    classes.rect = EngineClass("Rect");
    classes.quaternion = EngineClass("Quaternion");
    classes.matrix4x4 = EngineClass("Matrix4x4");
    classes.bounds = EngineClass("Bounds");
    classes.color = EngineClass("Color");
    classes.color32 = EngineClass("Color32");
    classes.layerMask = EngineClass("LayerMask");
    classes.animationCurve = EngineClass("AnimationCurve");
    classes.gradient = EngineClass("Gradient");
    classes.rectOffset = EngineClass("RectOffset");
    classes.guiStyle = EngineClass("GUIStyle");
    if (gOverrides == nullptr)
        return;
    const ScriptFieldClasses& o = *gOverrides;
    for (auto [entry, replacement] : {std::pair{&classes.vector2, o.vector2}, std::pair{&classes.vector3, o.vector3},
                                      std::pair{&classes.vector4, o.vector4}, std::pair{&classes.rect, o.rect},
                                      std::pair{&classes.quaternion, o.quaternion}, std::pair{&classes.matrix4x4, o.matrix4x4},
                                      std::pair{&classes.bounds, o.bounds}, std::pair{&classes.color, o.color},
                                      std::pair{&classes.color32, o.color32}, std::pair{&classes.layerMask, o.layerMask}})
        Override(*entry, replacement);
}

void SetScriptFieldClassOverrides(const ScriptFieldClasses* overrides)
{
    gOverrides = overrides;
}
