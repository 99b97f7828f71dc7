#pragma once
// The base of the legacy screen-space GUI components, which belong to the text and GUI module.
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class GUIElement : public Behaviour
{
    ORVEX_SCRIPT_CLASS_BODY(GUIElement)
};
} // namespace OrvexEngine
