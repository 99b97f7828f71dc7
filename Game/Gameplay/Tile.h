#pragma once
// A level tile with its two sprite variations and the one the level uses; no behaviour.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Sprite;
}

namespace Game
{
class Tile : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Tile)
public:
    Tile();

    ScriptArray<Ref<OrvexEngine::Sprite>> variations;
    int32_t useVariation = 0;
};
} // namespace Game
