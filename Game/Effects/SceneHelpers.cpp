#include "Game/Effects/SceneHelpers.h"
#include <algorithm>
#include <vector>
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
Ref<OrvexEngine::GameObject> MakeObjectPersistent::instance;
Ref<OrvexEngine::Sprite> RandomizeSprite::lastSprite;

void KeepGameObjectAlive::Awake()
{
    OrvexEngine::Object::DontDestroyOnLoad(get_gameObject());
}

void DontDestroy::Awake()
{
    OrvexEngine::Object::DontDestroyOnLoad(get_gameObject());
}

void MakeObjectPersistent::Awake()
{
    if (!instance)
        instance = get_gameObject();
    else
        OrvexEngine::Object::Destroy(get_gameObject());
    OrvexEngine::Object::DontDestroyOnLoad(get_gameObject());
}

void DestroyOnRestart::Awake()
{
    if (GameController::instance && GameController::instance->restartedLevel)
        OrvexEngine::Object::Destroy(get_gameObject());
}

void LevelDependendDestroy::Awake()
{
    const GameController* game = GameController::instance.Get();
    const bool keep = game != nullptr && game->get_currentChapter() == maxChapter && game->get_currentLevel() <= maxLevel;
    if (!keep)
        OrvexEngine::Object::Destroy(get_gameObject());
}

void DeactivateOnStart::Start()
{
    get_gameObject()->SetActive(false);
}

namespace
{
void SwitchRenderer(const OrvexEngine::MonoBehaviour& owner, bool enabled)
{
    if (Ref<OrvexEngine::Renderer> renderer = owner.GetComponent<OrvexEngine::Renderer>())
        renderer->set_enabled(enabled);
}
} // namespace

void HideOnStart::Start()
{
    SwitchRenderer(*this, false);
}

void DisableRendererOnStart::Start()
{
    SwitchRenderer(*this, false);
}

void EnableRendererOnStart::Start()
{
    SwitchRenderer(*this, true);
}

void RendererSortingLayer::Start()
{
    Ref<OrvexEngine::Renderer> renderer = GetComponent<OrvexEngine::Renderer>();
    if (!renderer)
        throw NullReferenceException("RendererSortingLayer needs a renderer.");
    renderer->set_sortingLayerName(sortingLayerName);
    renderer->set_sortingOrder(orderInLayer);
}

void AddValueToRendererSortingLayer::Start()
{
    ScriptArray<Ref<OrvexEngine::SpriteRenderer>> sprites =
        get_gameObject()->GetComponentsInChildren<OrvexEngine::SpriteRenderer>(false);
    for (int32_t i = 0; i < sprites.Length(); ++i)
        sprites.Get(i)->set_sortingOrder(sprites.Get(i)->get_sortingOrder() + value);
}

void PlayerSorting::Start()
{
    int32_t index = 0;
    for (const char* tag : {"Enemy", "PlayerHolder"})
    {
        ScriptArray<Ref<OrvexEngine::GameObject>> tagged = OrvexEngine::GameObject::FindGameObjectsWithTag(tag);
        for (int32_t i = 0; i < tagged.Length(); ++i, ++index)
        {
            ScriptArray<Ref<OrvexEngine::SpriteRenderer>> sprites =
                tagged.Get(i)->GetComponentsInChildren<OrvexEngine::SpriteRenderer>(true);
            for (int32_t k = 0; k < sprites.Length(); ++k)
            {
                Ref<OrvexEngine::SpriteRenderer> sprite = sprites.Get(k);
                if (sprite->get_sprite() != ignoreSprite)
                    sprite->set_sortingOrder(sprite->get_sortingOrder() + index * 100);
            }
        }
    }
}

void IntervalInstantiate::Start()
{
    InvokeRepeating("InstantiateObject", delay + OrvexEngine::Random::Range(0.0f, 2.0f),
                    (Interval + OrvexEngine::Random::Range(0.0f, 1.0f)) * 1.5f);
}

void IntervalInstantiate::InstantiateObject()
{
    const Ref<OrvexEngine::Transform> own = get_transform();
    Ref<OrvexEngine::GameObject> made = CastObject<OrvexEngine::GameObject>(
        OrvexEngine::Object::Instantiate(Ref<OrvexEngine::Object>(prefab), own->get_position(), own->get_rotation()));
    if (made)
        made->get_transform()->set_parent(own);
}

void RandomizeSprite::Start()
{
    spriteRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
    if (!spriteRenderer)
        throw NullReferenceException("RandomizeSprite needs a sprite renderer.");
    if (sprites.IsNull() || sprites.Length() == 0)
        throw NullReferenceException("RandomizeSprite has no sprites.");
    // Draw among the sprites other than the last one; when every sprite is the last one there
    // is nothing else to draw, and the object keeps it.
    std::vector<int32_t> others;
    for (int32_t i = 0; i < sprites.Length(); ++i)
        if (sprites.Get(i) != lastSprite)
            others.push_back(i);
    Ref<OrvexEngine::Sprite> picked = others.empty()
                                          ? sprites.Get(0)
                                          : sprites.Get(others[size_t(OrvexEngine::Random::Range(0, int32_t(others.size())))]);
    spriteRenderer->set_sprite(picked);
    lastSprite = picked;
}

void FollowPosition::LateUpdate()
{
    if (!transformX && !transformY)
    {
        DebugQRT::Log("You are not Transforming anything and this is wasting Memory! Please Fix");
        return;
    }
    if (!targetGameObject)
        throw NullReferenceException("FollowPosition has no target.");
    const OrvexEngine::Vector3 t = targetGameObject->get_transform()->get_position();
    const Ref<OrvexEngine::Transform> own = get_transform();
    const OrvexEngine::Vector3 p = own->get_position();
    if (transformX && transformY)
        own->set_position(OrvexEngine::Vector3(t.x + offsetX, t.y + offsetY, p.z));
    else if (transformX)
        own->set_position(OrvexEngine::Vector3(t.x + offsetX, p.y, 0.0f));
    else
        own->set_position(OrvexEngine::Vector3(p.x, t.y + offsetY, 0.0f));
}

Ref<OrvexEngine::GameObject> TransformExtension::GetChildInChildren(const Ref<OrvexEngine::Transform>& transform,
                                                                    const ScriptString& name)
{
    ScriptArray<Ref<OrvexEngine::Transform>> all =
        transform->get_gameObject()->GetComponentsInChildren<OrvexEngine::Transform>(true);
    for (int32_t i = 0; i < all.Length(); ++i)
        if (all.Get(i)->get_gameObject()->get_name() == name)
            return all.Get(i)->get_gameObject();
    return nullptr;
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using namespace Game;
ORVEX_SCRIPT_CLASS(KeepGameObjectAlive, kGameImageName, "", "KeepGameObjectAlive", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
}
ORVEX_SCRIPT_CLASS(DontDestroy, kGameImageName, "", "DontDestroy", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
}
ORVEX_SCRIPT_CLASS(MakeObjectPersistent, kGameImageName, "", "MakeObjectPersistent", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Destroy);
    ORVEX_STATIC_FIELD(instance);
}
ORVEX_SCRIPT_CLASS(DestroyOnRestart, kGameImageName, "", "DestroyOnRestart", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
}
ORVEX_SCRIPT_CLASS(LevelDependendDestroy, kGameImageName, "", "LevelDependendDestroy", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_FIELD(maxChapter);
    ORVEX_FIELD(maxLevel);
}
ORVEX_SCRIPT_CLASS(DeactivateOnStart, kGameImageName, "", "DeactivateOnStart", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
}
ORVEX_SCRIPT_CLASS(HideOnStart, kGameImageName, "", "HideOnStart", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
}
ORVEX_SCRIPT_CLASS(DisableRendererOnStart, kGameImageName, "", "DisableRendererOnStart", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
}
ORVEX_SCRIPT_CLASS(EnableRendererOnStart, kGameImageName, "", "EnableRendererOnStart", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
}
ORVEX_SCRIPT_CLASS(RendererSortingLayer, kGameImageName, "", "RendererSortingLayer", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(sortingLayerName);
    ORVEX_FIELD(orderInLayer);
}
ORVEX_SCRIPT_CLASS(AddValueToRendererSortingLayer, kGameImageName, "", "AddValueToRendererSortingLayer",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(value);
}
ORVEX_SCRIPT_CLASS(PlayerSorting, kGameImageName, "", "PlayerSorting", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(ignoreSprite);
}
ORVEX_SCRIPT_CLASS(IntervalInstantiate, kGameImageName, "", "IntervalInstantiate", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(InstantiateObject);
    ORVEX_FIELD(prefab);
    ORVEX_FIELD(delay);
    ORVEX_FIELD(Interval);
}
ORVEX_SCRIPT_CLASS(RandomizeSprite, kGameImageName, "", "RandomizeSprite", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(sprites);
    ORVEX_STATIC_FIELD(lastSprite);
}
ORVEX_SCRIPT_CLASS(FollowPosition, kGameImageName, "", "FollowPosition", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(LateUpdate);
    ORVEX_FIELD(targetGameObject);
    ORVEX_FIELD(offsetX);
    ORVEX_FIELD(offsetY);
    ORVEX_FIELD(transformX);
    ORVEX_FIELD(transformY);
}
