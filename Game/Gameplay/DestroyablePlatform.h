#pragma once
// A sand slab of a chosen length: a fast ball striking it crumbles it (it shakes, shrinks and
// goes), a fast stone removes it at once; and the relay of its child collider's contacts.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class AudioClip;
class BoxCollider2D;
class Collision2D;
class GameObject;
class Sprite;
}

namespace Game
{
class DestroyablePlatform : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(DestroyablePlatform)
public:
    // The copy table's length: the level data keeps `size` at 11 or below.
    static constexpr int32_t kMaxSize = 11;

    DestroyablePlatform();

    void Start();
    void Update();
    void HandleCollision(const Ref<OrvexEngine::Collision2D>& collider);
    void DestroyInstantly();

    float volume = 0.0f;
    ScriptArray<Ref<OrvexEngine::AudioClip>> crumble;
    ScriptArray<Ref<OrvexEngine::Sprite>> replacementSprites;
    int32_t size = 0;
    Ref<OrvexEngine::GameObject> sandExplosionFX;
    Ref<OrvexEngine::GameObject> sandDebrisFX;
    float burstThreshold = 0.0f;
    OrvexEngine::Vector3 startPosition;
    Ref<OrvexEngine::GameObject> leftEnd;
    Ref<OrvexEngine::GameObject> rightEnd;
    Ref<OrvexEngine::GameObject> middlePart;
    ScriptArray<Ref<OrvexEngine::GameObject>> otherMiddleParts;
    bool isDestroyed = false;
    bool sandExplosionFXCreated = false;
    bool sandDebrisFXCreated = false;
    float destroyedTimer = 0.0f;
    float destroyedTimerMax = 0.0f;
    float scaleSpeed = 0.0f;
    Ref<OrvexEngine::BoxCollider2D> myCol;

private:
    bool BallHitCounts(const Ref<OrvexEngine::GameObject>& ballObject) const;
    void Crumble();
    void SpawnExplosion();
    void DestroySlab();
};

class DestroyablePlatformColliderHolder : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(DestroyablePlatformColliderHolder)
public:
    void OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& collider);
    // A contact that ends counts as one that begins.
    void OnCollisionExit2D(const Ref<OrvexEngine::Collision2D>& collider);

    Ref<DestroyablePlatform> myPlatform;
};
} // namespace Game
