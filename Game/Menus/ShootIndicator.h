#pragma once
// The aiming arrow on the ball: nine segments from the ball towards the aim, shown as far as
// the aim reaches. The segments are built once and then only switched, recoloured and
// re-sprited while aiming.
#include <cstdint>
#include <vector>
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
class BallBase;

class ShootIndicator : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ShootIndicator)
public:
    void Start();
    bool get_IsVisible() const { return isVisible; }
    // False switches every segment off and makes the start marker transparent.
    void set_IsVisible(bool value);
    void UpdateShootIndicatorPosition();
    // One shown segment is enough to shoot.
    bool GetIndicatorMoreThanOne() const { return activeArrowCount > 0; }
    float GetIndicatorStrength() const { return float(activeArrowCount) / 10.0f; }
    int32_t get_activeArrowCount() const { return activeArrowCount; }
    void set_activeArrowCount(int32_t value) { activeArrowCount = value; }

    Ref<OrvexEngine::GameObject> arrowPrefab;
    Ref<OrvexEngine::GameObject> arrowStartPrefab;
    Ref<OrvexEngine::Sprite> normalSprite;
    Ref<OrvexEngine::Sprite> gamePadEmptySprite;
    float scaleFactor = 1.0f;
    Ref<BallBase> ball;
    std::vector<Ref<OrvexEngine::GameObject>> arrowInstances;
    float elementOffset = 0.0f;
    int32_t elementCount = 9;
    OrvexEngine::Vector3 scale = OrvexEngine::Vector3(0.9f, 0.65f, 0.65f);
    std::vector<Ref<OrvexEngine::SpriteRenderer>> arrowSprites;
    std::vector<Ref<OrvexEngine::SpriteRenderer>> arrowSpritesOutline;
    std::vector<OrvexEngine::Color> arrowColors;
    Ref<OrvexEngine::SpriteRenderer> arrowStartSprite;
    bool isVisible = false;
    int32_t activeArrowCount = 0;

private:
    void GenerateArrow();
    OrvexEngine::Vector3 AimingPosition(const OrvexEngine::Vector3& ballPosition) const;
};
} // namespace Game
