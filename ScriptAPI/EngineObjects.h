#pragma once
// The script-side classes of the engine's object model: wrappers of native objects, whose
// header holds the native object and its instance ID. Script components derive from
// MonoBehaviour.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine
{
class Object : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Object)
public:
    int32_t GetInstanceID() const { return ScriptingObject::GetInstanceID(); }
    // Raises NullReferenceException for a destroyed object.
    ScriptString get_name() const;
};

class Component : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(Component)
};

class Behaviour : public Component
{
    ORVEX_SCRIPT_CLASS_BODY(Behaviour)
public:
    bool get_enabled() const;
    void set_enabled(bool enabled);
};

class MonoBehaviour : public Behaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MonoBehaviour)
};

class ScriptableObject : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(ScriptableObject)
};

class GameObject : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(GameObject)
};

class Transform : public Component
{
    ORVEX_SCRIPT_CLASS_BODY(Transform)
};

class TextAsset : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(TextAsset)
};

// Defines the classes in their image, so that lookups by name find them.
void DefineEngineObjectClasses();
} // namespace OrvexEngine
