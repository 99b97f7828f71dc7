#include "Game/Gameplay/Stone.h"
#include <algorithm>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Physics2DComponents.h"

namespace Game
{
void Stone::Start()
{
    if (Ref<OrvexEngine::Rigidbody2D> body = GetComponent<OrvexEngine::Rigidbody2D>())
        defaultAngularDrag = body->get_angularDrag();
}

void Stone::Update()
{
    Ref<OrvexEngine::Rigidbody2D> body = GetComponent<OrvexEngine::Rigidbody2D>();
    if (!body)
        return;
    const OrvexEngine::Vector2 velocity = body->get_velocity();
    const float speed = velocity.get_magnitude();
    if (speed < slowdownThreshold && speed != 0.0f)
        body->set_angularDrag(std::min(defaultAngularDrag * (slowdownThreshold / speed * 2.3f), kMaxAngularDrag));
    else
        body->set_angularDrag(defaultAngularDrag);
    beforeColVelocity = velocity;
    beforeColRotation = body->get_rotation();
}

void Stone::SetValuesForCol()
{
    if (Ref<OrvexEngine::Rigidbody2D> body = GetComponent<OrvexEngine::Rigidbody2D>())
    {
        body->set_velocity(beforeColVelocity);
        body->set_rotation(beforeColRotation);
    }
}
} // namespace Game

using Game::Stone;
ORVEX_SCRIPT_CLASS(Stone, kGameImageName, "", "Stone", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(SetValuesForCol);
    ORVEX_FIELD(defaultAngularDrag);
    ORVEX_FIELD(slowdownThreshold);
    ORVEX_FIELD(beforeColVelocity);
    ORVEX_FIELD(beforeColRotation);
}
