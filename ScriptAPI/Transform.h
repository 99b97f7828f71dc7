#pragma once
// The position, rotation, scale and place in the hierarchy of a game object, seen from scripts.
#include "ScriptAPI/GameObject.h"

namespace OrvexEngine
{
class Transform : public Component
{
    ORVEX_SCRIPT_CLASS_BODY(Transform)
};

void DefineTransformClasses();
} // namespace OrvexEngine
