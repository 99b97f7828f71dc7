#pragma once
// A static platform of a chosen length, for footballers or for opponents: laid out from its
// pieces at wake-up, and faded to half transparency while the player aims so that it does
// not hide the aim.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class GameObject;
class Sprite;
class SpriteRenderer;
}

namespace Game
{
enum class PlatformType : int32_t
{
    PLAYER = 0,
    ENEMY = 1,
    ENEMY_SHOOT_THROUGH = 2,
};

namespace QRT
{
class Platform : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Platform)
public:
    static constexpr int32_t kShootThroughLayer = 31;
    static constexpr float kAimingAlpha = 0.5f;
    static constexpr float kFadeRate = 4.0f;

    Platform();

    void Awake();
    void Update();
    // Fades to half transparency when true, back to opaque when false.
    void SetFadeEnabled(bool fadeEnabled);

    PlatformType myPlatformType = PlatformType::PLAYER;
    ScriptArray<Ref<OrvexEngine::Sprite>> replacementSprites;
    int32_t size = 0;
    ScriptArray<Ref<OrvexEngine::SpriteRenderer>> myRenderer;
    bool fadeEnabled = false;
    float targetFade = 0.0f;
    OrvexEngine::Color tempColor;
    OrvexEngine::Vector3 startPosition;
    Ref<OrvexEngine::GameObject> leftEnd;
    Ref<OrvexEngine::GameObject> rightEnd;
    Ref<OrvexEngine::GameObject> middlePart;
};
} // namespace QRT
} // namespace Game
