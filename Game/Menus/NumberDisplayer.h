#pragma once
// A number from 0 to 99 in digit sprites: one sprite of its own for a single digit, its two
// children "0" (tens) and "1" (units) side by side for two.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
class NumberDisplayer : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(NumberDisplayer)
public:
    void Awake();
    // Below 0 hides the single digit; from 100 up the display stays as it was.
    void set_number(int32_t value);

    // The digits 0 to 9, index = digit.
    ScriptArray<Ref<OrvexEngine::Sprite>> numberSprites;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float scaleFactor = 1.0f;
    Ref<OrvexEngine::SpriteRenderer> spriteRenderer;
    Ref<OrvexEngine::SpriteRenderer> childrenSpriteRenderer[2];
    Ref<OrvexEngine::Transform> childrenTransforms[2];
};
} // namespace Game
