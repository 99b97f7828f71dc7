// The arrays of clips and sprites the header declares need their element types complete here.
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "Game/Gameplay/DestroyablePlatform.h"
#include <cmath>
#include <string>
#include <vector>
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/PlatformPieces.h"
#include "Game/Gameplay/Stone.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"

namespace Game
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{
float HalfWidth(const Ref<GameObject>& piece)
{
    Ref<OrvexEngine::Renderer> renderer = piece ? piece->GetComponent<OrvexEngine::Renderer>() : nullptr;
    return renderer ? renderer->get_bounds().get_extents().x : 0.0f;
}

void ShowSprite(const Ref<GameObject>& piece, const Ref<OrvexEngine::Sprite>& sprite)
{
    if (Ref<OrvexEngine::SpriteRenderer> renderer = piece ? piece->GetComponent<OrvexEngine::SpriteRenderer>() : nullptr)
        renderer->set_sprite(sprite);
}

float Speed(const Ref<GameObject>& object)
{
    Ref<OrvexEngine::Rigidbody2D> body = object->GetComponent<OrvexEngine::Rigidbody2D>();
    return body ? body->get_velocity().get_magnitude() : 0.0f;
}

void Spawn(const Ref<GameObject>& prefab, Vector3 at)
{
    if (prefab)
        OrvexEngine::Object::Instantiate(Ref<OrvexEngine::Object>(prefab.Get()), at,
                                         OrvexEngine::Quaternion::get_identity());
}
} // namespace

DestroyablePlatform::DestroyablePlatform()
{
    volume = 1.0f;
    size = 3;
    otherMiddleParts = ScriptArray<Ref<GameObject>>::New(kMaxSize - 2);
    destroyedTimerMax = 0.8f;
    scaleSpeed = 5.0f;
}

void DestroyablePlatform::Start()
{
    Ref<OrvexEngine::Transform> own = get_transform();
    Ref<OrvexEngine::Transform> left = own->Find("Left");
    Ref<OrvexEngine::Transform> right = own->Find("Right");
    Ref<OrvexEngine::Transform> middle = own->Find("Middle");
    leftEnd = left ? left->get_gameObject() : nullptr;
    rightEnd = right ? right->get_gameObject() : nullptr;
    middlePart = middle ? middle->get_gameObject() : nullptr;
    startPosition = own->get_position();
    if (size > kMaxSize)
    {
        OrvexEngine::Debug::LogWarning(ScriptString("Destroyable platform " + std::string(get_gameObject()->get_name().View()) +
                                                    ": size " + std::to_string(size) + " is more than " +
                                                    std::to_string(kMaxSize) + "; it is built as " +
                                                    std::to_string(kMaxSize)));
        size = kMaxSize;
    }

    std::vector<Ref<GameObject>> copies;
    const PlatformPieceSpan span =
        LayOutPlatformPieces(size, startPosition.x, startPosition.y, leftEnd, middlePart, rightEnd, &copies);
    Ref<OrvexEngine::SpriteRenderer> middleRenderer =
        middlePart ? middlePart->GetComponent<OrvexEngine::SpriteRenderer>() : nullptr;
    for (size_t k = 0; k < copies.size(); ++k)
    {
        otherMiddleParts.Set(int32_t(k + 1), copies[k]);
        if (middleRenderer)
            ShowSprite(copies[k], middleRenderer->get_sprite());
    }

    Ref<OrvexEngine::Transform> parent = own->get_parent();
    Ref<GameObject> holder = parent ? parent->get_gameObject() : get_gameObject();
    myCol = holder->AddComponent<OrvexEngine::BoxCollider2D>();
    const Vector2 colSize(span.middleSpan + 0.83f * (span.leftWidth + span.rightWidth), 0.67f * span.middleHeight);
    myCol->set_size(colSize);
    const Vector2 offset = myCol->get_offset();
    myCol->set_offset(Vector2(offset.x, offset.y - 0.11f));

    if (Ref<OrvexEngine::ParticleSystem> particles = get_gameObject()->GetComponentInChildren<OrvexEngine::ParticleSystem>())
    {
        particles->get_transform()->set_localScale(Vector3(colSize.x, colSize.y, 1.0f));
        particles->set_emissionRate(particles->get_emissionRate() * float(size));
    }
}

bool DestroyablePlatform::BallHitCounts(const Ref<GameObject>& ballObject) const
{
    Ref<BallBase> ball = ballObject->GetComponent<BallBase>();
    if (!ball || !middlePart || !leftEnd || !rightEnd)
        return false;
    const int32_t d = ball->yDirectionBallMeth();
    const Vector3 b = ballObject->get_transform()->get_position();
    const float my = middlePart->get_transform()->get_position().y;
    Ref<OrvexEngine::Renderer> middleRenderer = middlePart->GetComponent<OrvexEngine::Renderer>();
    const float h = middleRenderer ? middleRenderer->get_bounds().get_extents().y : 0.0f;
    const float leftEdge = leftEnd->get_transform()->get_position().x - HalfWidth(leftEnd);
    const float rightEdge = rightEnd->get_transform()->get_position().x + HalfWidth(rightEnd);
    const bool atSlabHeight = my - h <= b.y && b.y <= my + h;
    return (d < 0 && b.y > my) || (d > 0 && b.y < my) || (b.x <= leftEdge && atSlabHeight) ||
           (b.x >= rightEdge && atSlabHeight);
}

void DestroyablePlatform::HandleCollision(const Ref<OrvexEngine::Collision2D>& collider)
{
    Ref<GameObject> other = collider ? collider->get_gameObject() : nullptr;
    if (!other)
        return;
    if (other->CompareTag("Stone"))
    {
        if (Ref<Stone> stone = other->GetComponent<Stone>())
            stone->SetValuesForCol();
        if (Speed(other) > burstThreshold)
            DestroyInstantly();
        return;
    }
    if (!other->CompareTag("Ball") || !(Speed(other) > burstThreshold) || !BallHitCounts(other))
        return;
    Crumble();
}

void DestroyablePlatform::Crumble()
{
    if (!replacementSprites.IsNull() && replacementSprites.Length() >= 3)
    {
        ShowSprite(leftEnd, replacementSprites.Get(0));
        ShowSprite(middlePart, replacementSprites.Get(1));
        for (int32_t i = 0; i < otherMiddleParts.Length(); ++i)
            ShowSprite(otherMiddleParts.Get(i), replacementSprites.Get(1));
        ShowSprite(rightEnd, replacementSprites.Get(2));
    }
    if (!crumble.IsNull() && crumble.Length() > 0 && EffectsLink::current != nullptr)
        EffectsLink::current->PlaySound(crumble.Get(OrvexEngine::Random::Range(0, crumble.Length())), 1.0f, false, 0,
                                        false);
    isDestroyed = true;
}

void DestroyablePlatform::Update()
{
    if (!isDestroyed)
        return;
    const float dt = OrvexEngine::Time::get_deltaTime();
    destroyedTimer += dt;
    Ref<OrvexEngine::Transform> own = get_transform();
    const float t = OrvexEngine::Time::get_time();
    own->set_position(Vector3(startPosition.x + std::sin(30.0f * t) / 20.0f,
                              startPosition.y + std::cos(10.0f * t) / 30.0f, own->get_position().z));
    if (!sandDebrisFXCreated)
    {
        sandDebrisFXCreated = true;
        const Vector3 at = own->get_position();
        for (float dx : {0.0f, -1.0f, 1.0f})
            Spawn(sandDebrisFX, Vector3(at.x + dx, at.y, at.z));
    }
    if (destroyedTimer > destroyedTimerMax)
    {
        if (myCol)
            myCol->set_enabled(false);
        const Vector3 scale = own->get_localScale();
        const float shrink = scaleSpeed * dt;
        own->set_localScale(Vector3(scale.x - shrink, scale.y - shrink, scale.z - shrink));
        SpawnExplosion();
    }
    if (own->get_localScale().x <= 0.2f)
        DestroySlab();
}

void DestroyablePlatform::SpawnExplosion()
{
    if (sandExplosionFXCreated)
        return;
    sandExplosionFXCreated = true;
    Spawn(sandExplosionFX, get_transform()->get_position());
}

void DestroyablePlatform::DestroySlab()
{
    Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    OrvexEngine::Object::Destroy(parent ? parent->get_gameObject() : get_gameObject());
}

void DestroyablePlatform::DestroyInstantly()
{
    if (myCol)
        myCol->set_enabled(false);
    SpawnExplosion();
    DestroySlab();
}

void DestroyablePlatformColliderHolder::OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& collider)
{
    if (myPlatform)
        myPlatform->HandleCollision(collider);
}

void DestroyablePlatformColliderHolder::OnCollisionExit2D(const Ref<OrvexEngine::Collision2D>& collider)
{
    if (myPlatform)
        myPlatform->HandleCollision(collider);
}
} // namespace Game

using Game::DestroyablePlatform;
using Game::DestroyablePlatformColliderHolder;
ORVEX_SCRIPT_CLASS(DestroyablePlatform, kGameImageName, "", "DestroyablePlatform", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(HandleCollision);
    ORVEX_METHOD(DestroyInstantly);
    ORVEX_FIELD(volume);
    ORVEX_FIELD(crumble);
    ORVEX_FIELD(replacementSprites);
    ORVEX_FIELD(size);
    ORVEX_FIELD(sandExplosionFX);
    ORVEX_FIELD(sandDebrisFX);
    ORVEX_FIELD(burstThreshold);
    ORVEX_FIELD(isDestroyed);
    ORVEX_FIELD(destroyedTimer);
    ORVEX_FIELD(destroyedTimerMax);
    ORVEX_FIELD(scaleSpeed);
}

ORVEX_SCRIPT_CLASS(DestroyablePlatformColliderHolder, kGameImageName, "", "DestroyablePlatformColliderHolder",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(OnCollisionEnter2D);
    ORVEX_METHOD(OnCollisionExit2D);
    ORVEX_FIELD(myPlatform);
}
