#include "Game/Gameplay/Tile.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Rendering/Sprite.h"

namespace Game
{
Tile::Tile() : variations(ScriptArray<Ref<OrvexEngine::Sprite>>::New(2)) {}
} // namespace Game

using Game::Tile;
ORVEX_SCRIPT_CLASS(Tile, kGameImageName, "", "Tile", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(variations);
    ORVEX_FIELD(useVariation);
}
