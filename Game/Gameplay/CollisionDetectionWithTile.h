#pragma once
// Whether the object stands on a tile (refreshed by CheckForTiles, dropped 0.1 s after the last
// refresh) and whether it is on the level's ground border.
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/LayerMask.h"

namespace Game
{
class CollisionDetectionWithTile : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CollisionDetectionWithTile)
public:
    void Update();
    void CheckForTiles();

    bool onBorder = false;
    bool onTile = false;
    float withoutCollideTimeCounter = 0.0f;
    OrvexEngine::LayerMask groundLayers;
    OrvexEngine::LayerMask tileLayers;
};
} // namespace Game
