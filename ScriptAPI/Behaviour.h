#pragma once
// Components that can be switched on and off, the base of script components, and script
// objects that live outside game objects.
#include "ScriptAPI/GameObject.h"

namespace OrvexEngine
{
class Behaviour : public Component
{
    ORVEX_SCRIPT_CLASS_BODY(Behaviour)
public:
    bool get_enabled() const;
    void set_enabled(bool enabled);
};

// Script components derive from it.
class MonoBehaviour : public Behaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MonoBehaviour)
};

class ScriptableObject : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(ScriptableObject)
};

void DefineBehaviourClasses();
} // namespace OrvexEngine
