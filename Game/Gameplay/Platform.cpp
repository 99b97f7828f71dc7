// The arrays of sprites and renderers the header declares need their element types complete here.
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Game/Gameplay/Platform.h"
#include <algorithm>
#include <vector>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Gameplay/PlatformPieces.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Touch.h"

namespace Game
{
namespace QRT
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector2;

namespace
{
Ref<GameObject> Child(const Ref<OrvexEngine::Transform>& parent, const char* name)
{
    Ref<OrvexEngine::Transform> child = parent->Find(name);
    return child ? child->get_gameObject() : nullptr;
}

void Show(const Ref<GameObject>& piece, const Ref<OrvexEngine::Sprite>& sprite)
{
    if (Ref<OrvexEngine::SpriteRenderer> renderer = piece ? piece->GetComponent<OrvexEngine::SpriteRenderer>() : nullptr)
        renderer->set_sprite(sprite);
}
} // namespace

Platform::Platform()
{
    size = 3;
    targetFade = 1.0f;
    tempColor = OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void Platform::Awake()
{
    Ref<OrvexEngine::Transform> own = get_transform();
    leftEnd = Child(own, "Left");
    rightEnd = Child(own, "Right");
    middlePart = Child(own, "Middle");
    const bool replace = !replacementSprites.IsNull() && replacementSprites.Length() == 3 && myPlatformType != PlatformType::ENEMY;
    if (replace)
    {
        Show(leftEnd, replacementSprites.Get(0));
        Show(middlePart, replacementSprites.Get(1));
        Show(rightEnd, replacementSprites.Get(2));
    }
    startPosition = own->get_position();
    std::vector<Ref<GameObject>> copies;
    const PlatformPieceSpan span =
        LayOutPlatformPieces(size, startPosition.x, startPosition.y, leftEnd, middlePart, rightEnd, &copies);
    if (replace)
        for (const Ref<GameObject>& copy : copies)
            Show(copy, replacementSprites.Get(1));

    Ref<OrvexEngine::BoxCollider2D> box = get_gameObject()->AddComponent<OrvexEngine::BoxCollider2D>();
    box->set_size(Vector2(span.middleSpan + (span.leftWidth + span.rightWidth) * 0.83f, span.middleHeight * 0.67f));
    const Vector2 offset = box->get_offset();
    box->set_offset(Vector2(offset.x, offset.y - 0.11f));
    myRenderer = get_gameObject()->GetComponentsInChildren<OrvexEngine::SpriteRenderer>();
    if (myPlatformType == PlatformType::ENEMY_SHOOT_THROUGH)
        get_gameObject()->set_layer(kShootThroughLayer);
    else if (myPlatformType == PlatformType::PLAYER)
        box->set_enabled(false);
}

void Platform::SetFadeEnabled(bool enabled)
{
    fadeEnabled = true;
    targetFade = enabled ? kAimingAlpha : 1.0f;
}

void Platform::Update()
{
    if (myPlatformType == PlatformType::ENEMY)
        return;
    const bool touching = OrvexEngine::Input::get_touchCount() > 0;
    const OrvexEngine::TouchPhase phase =
        touching ? OrvexEngine::Input::GetTouch(0).get_phase() : OrvexEngine::TouchPhase::Canceled;
    const bool aiming = LevelControllerLink::current != nullptr &&
                        LevelControllerLink::current->get_currentState() == LevelState::WAITFORDRAG;
    if (aiming && ((touching && phase == OrvexEngine::TouchPhase::Began) || OrvexEngine::Input::GetMouseButtonDown(0)))
        SetFadeEnabled(true);
    else if ((touching && phase == OrvexEngine::TouchPhase::Ended) || OrvexEngine::Input::GetMouseButtonUp(0))
        SetFadeEnabled(false);
    else if (!fadeEnabled)
        return;
    if (tempColor.a == targetFade)
    {
        if (tempColor.a >= 1.0f)
            fadeEnabled = false;
        return;
    }
    // Real time: the aim's slow motion does not stretch the fade.
    const float step = kFadeRate * (OrvexEngine::Time::get_deltaTime() / OrvexEngine::Time::get_timeScale());
    const float current =
        myRenderer.Length() > 0 && myRenderer.Get(0) ? myRenderer.Get(0)->get_color().a : tempColor.a;
    tempColor.a = current < targetFade ? std::min(targetFade, current + step) : std::max(targetFade, current - step);
    for (int32_t i = 0; i < myRenderer.Length(); ++i)
        if (Ref<OrvexEngine::SpriteRenderer> renderer = myRenderer.Get(i))
            renderer->set_color(tempColor);
}
} // namespace QRT
} // namespace Game

ORVEX_SCRIPT_ENUM(Game::PlatformType, kGameImageName, "", "PlatformType")

using QrtPlatform = Game::QRT::Platform;
ORVEX_SCRIPT_CLASS(QrtPlatform, kGameImageName, "QRT", "Platform", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(SetFadeEnabled);
    ORVEX_FIELD(myPlatformType);
    ORVEX_FIELD(replacementSprites);
    ORVEX_FIELD(size);
    ORVEX_FIELD(fadeEnabled);
    ORVEX_FIELD(targetFade);
}
