#pragma once
// One-purpose components designers put on scene objects: kept across scene loads or removed
// by the level, switched off or on at start, sorted, spawned at intervals, given a random
// sprite, and following another object.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
class KeepGameObjectAlive : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(KeepGameObjectAlive)
public:
    void Awake();
};

class DontDestroy : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(DontDestroy)
public:
    void Awake();
};

class MakeObjectPersistent : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MakeObjectPersistent)
public:
    void Awake();
    // Clears the instance; nothing calls it.
    void Destroy() { instance = nullptr; }
    static Ref<OrvexEngine::GameObject> instance;
};

class DestroyOnRestart : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(DestroyOnRestart)
public:
    void Awake();
};

// Kept only in chapter maxChapter, levels 1 to maxLevel.
class LevelDependendDestroy : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LevelDependendDestroy)
public:
    void Awake();
    int32_t maxChapter = 0;
    int32_t maxLevel = 0;
};

class DeactivateOnStart : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(DeactivateOnStart)
public:
    void Start();
};

class HideOnStart : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(HideOnStart)
public:
    void Start();
};

class DisableRendererOnStart : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(DisableRendererOnStart)
public:
    void Start();
};

class EnableRendererOnStart : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(EnableRendererOnStart)
public:
    void Start();
};

class RendererSortingLayer : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RendererSortingLayer)
public:
    void Start();
    ScriptString sortingLayerName;
    int32_t orderInLayer = 0;
};

class AddValueToRendererSortingLayer : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AddValueToRendererSortingLayer)
public:
    void Start();
    int32_t value = 0;
};

// Each character's sprites stay together in front of or behind the others.
class PlayerSorting : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PlayerSorting)
public:
    void Start();
    Ref<OrvexEngine::Sprite> ignoreSprite;
};

class IntervalInstantiate : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(IntervalInstantiate)
public:
    void Start();
    void InstantiateObject();
    Ref<OrvexEngine::GameObject> prefab;
    float delay = 0.0f;
    float Interval = 0.0f;
};

// A random sprite other than the one the previous such object drew; with one sprite to
// choose from it keeps that one.
class RandomizeSprite : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RandomizeSprite)
public:
    void Start();
    ScriptArray<Ref<OrvexEngine::Sprite>> sprites;
    Ref<OrvexEngine::SpriteRenderer> spriteRenderer;
    static Ref<OrvexEngine::Sprite> lastSprite;
};

class FollowPosition : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FollowPosition)
public:
    void LateUpdate();
    Ref<OrvexEngine::GameObject> targetGameObject;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    bool transformX = true;
    bool transformY = true;
};

class TransformExtension
{
public:
    // The first object at or below the transform (inactive ones included) with that name.
    static Ref<OrvexEngine::GameObject> GetChildInChildren(const Ref<OrvexEngine::Transform>& transform,
                                                           const ScriptString& name);
};
} // namespace Game
