#pragma once
// Game objects and the components they carry, seen from scripts.
#include "ScriptAPI/Object.h"

namespace OrvexEngine
{
class Component : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(Component)
};

class GameObject : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(GameObject)
};

void DefineGameObjectClasses();
} // namespace OrvexEngine
