#include "Game/Gameplay/CollisionDetectionWithTile.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void CollisionDetectionWithTile::Update()
{
    if (!onTile)
        return;
    withoutCollideTimeCounter += 10.0f * OrvexEngine::Time::get_deltaTime();
    if (withoutCollideTimeCounter > 1.0f)
        onTile = false;
}

void CollisionDetectionWithTile::CheckForTiles()
{
    const OrvexEngine::Vector2 position(get_transform()->get_position());
    if (OrvexEngine::Physics2D::OverlapPoint(position, tileLayers.get_value()))
    {
        onTile = true;
        withoutCollideTimeCounter = 0.0f;
    }
    onBorder = bool(OrvexEngine::Physics2D::OverlapPoint(position, groundLayers.get_value()));
}
} // namespace Game

using Game::CollisionDetectionWithTile;
ORVEX_SCRIPT_CLASS(CollisionDetectionWithTile, kGameImageName, "", "CollisionDetectionWithTile",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
    ORVEX_METHOD(CheckForTiles);
    ORVEX_FIELD(onBorder);
    ORVEX_FIELD(onTile);
    ORVEX_FIELD(withoutCollideTimeCounter);
    ORVEX_FIELD(groundLayers);
    ORVEX_FIELD(tileLayers);
}
