#include "Game/Effects/StarFX.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void StarFX::Start()
{
    get_transform()->Rotate(OrvexEngine::Vector3(0.0f, 0.0f, float(OrvexEngine::Random::Range(0, 360))));
    // A delayed destroy runs on scaled time, as the star's wait does.
    OrvexEngine::Object::Destroy(get_gameObject(), kLifetime);
}
} // namespace Game

using Game::StarFX;
ORVEX_SCRIPT_CLASS(StarFX, kGameImageName, "", "StarFX", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
}
