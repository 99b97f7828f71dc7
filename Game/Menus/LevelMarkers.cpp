#include "Game/Menus/LevelMarkers.h"
#include <cmath>
#include "Game/Gameplay/LevelDisplaysLink.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Mathf;
using OrvexEngine::Vector3;

void ArrowIndicator::Awake()
{
    Ref<OrvexEngine::Transform> own = get_transform();
    m_Arrow = OrvexEngine::CastObject<OrvexEngine::GameObject>(
        OrvexEngine::Object::Instantiate(passArrowPrefab, own->get_position(), own->get_rotation()));
    m_Arrow->get_transform()->set_parent(own);
    arrowAnimator = m_Arrow->GetComponentInChildren<OrvexEngine::Animator>();
    own->set_localScale(Vector3(1.3f, 1.3f, 1.0f));
}

void ArrowIndicator::set_show(bool value)
{
    m_Arrow->GetComponentInChildren<OrvexEngine::SpriteRenderer>()->set_enabled(value);
    arrowAnimator->SetBool("Show", true);
}

void BallIndicator::Start()
{
    target = OrvexEngine::GameObject::FindWithTag("Ball")->get_transform();
    spriteRenderer = get_gameObject()->GetComponent<OrvexEngine::SpriteRenderer>();
}

void BallIndicator::UpdateAlpha()
{
    const float timeScale = OrvexEngine::Time::get_timeScale();
    if (timeScale > 0.0f)
    {
        const float step = OrvexEngine::Time::get_deltaTime() / timeScale * kFadeSpeed;
        tempColor.a = Mathf::MoveTowards(tempColor.a, targetAlpha, step);
    }
    spriteRenderer->set_color(tempColor);
}

void BallIndicator::Update()
{
    UpdateAlpha();
    LevelDisplaysLink* level = LevelDisplaysLink::current;
    Ref<OrvexEngine::GameObject> border = level != nullptr ? level->get_TopLevelBorder() : Ref<OrvexEngine::GameObject>();
    const Vector3 ball = target->get_position();
    if (ball.y < border->get_transform()->get_position().y)
    {
        targetAlpha = 0.0f;
        return;
    }
    targetAlpha = 1.0f;
    Ref<OrvexEngine::Transform> own = get_transform();
    tempPosition = own->get_position();
    tempPosition.x = ball.x;
    own->set_position(tempPosition);
}

void MoveToOrigin::Init()
{
    timer = 0.0f;
    const Vector3 position = get_transform()->get_position();
    startPosition = OrvexEngine::Vector2(position.x, position.y);
    init = true;
}

void MoveToOrigin::Update()
{
    Ref<OrvexEngine::Transform> own = get_transform();
    const Vector3 position = own->get_position();
    if (init)
    {
        timer += OrvexEngine::Time::get_deltaTime() * speed * std::fabs(position.x);
        const OrvexEngine::Vector2 at = OrvexEngine::Vector2::Lerp(startPosition, OrvexEngine::Vector2(0.0f, 0.0f), timer);
        own->set_position(Vector3(at.x, at.y, 0.0f));
        return;
    }
    if (position.x != 0.0f || position.y != 0.0f || position.z != 0.0f)
        Init();
}
} // namespace Game

using Game::ArrowIndicator;
using Game::BallIndicator;
using Game::MoveToOrigin;
ORVEX_SCRIPT_CLASS(ArrowIndicator, kGameImageName, "", "ArrowIndicator", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(set_show);
    ORVEX_FIELD(passArrowPrefab);
    ORVEX_FIELD(arrowAnimator);
}
ORVEX_SCRIPT_CLASS(BallIndicator, kGameImageName, "", "BallIndicator", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(UpdateAlpha);
    ORVEX_FIELD(target);
    ORVEX_FIELD(tempPosition);
    ORVEX_FIELD(spriteRenderer);
    ORVEX_FIELD(tempColor);
    ORVEX_FIELD(targetAlpha);
}
ORVEX_SCRIPT_CLASS(MoveToOrigin, kGameImageName, "", "MoveToOrigin", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Init);
    ORVEX_METHOD(OnDisable);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(speed);
    ORVEX_FIELD(startPosition);
    ORVEX_FIELD(timer);
    ORVEX_FIELD(init);
}
