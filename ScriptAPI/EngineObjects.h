#pragma once
// The script-side classes of the engine's object model, for code that uses several of them.
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/TextAsset.h"
#include "ScriptAPI/Transform.h"
