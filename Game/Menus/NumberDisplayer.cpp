#include "Game/Menus/NumberDisplayer.h"
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
void NumberDisplayer::Awake()
{
    spriteRenderer = get_gameObject()->GetComponent<OrvexEngine::SpriteRenderer>();
    const char* names[2] = {"0", "1"};
    Ref<OrvexEngine::Transform> own = get_transform();
    for (int32_t i = 0; i < 2; ++i)
    {
        childrenTransforms[i] = own->Find(names[i]);
        childrenSpriteRenderer[i] =
            childrenTransforms[i] ? childrenTransforms[i]->get_gameObject()->GetComponent<OrvexEngine::SpriteRenderer>()
                                  : Ref<OrvexEngine::SpriteRenderer>();
    }
}

void NumberDisplayer::set_number(int32_t value)
{
    // Two digit sprites hold no more; the shown number stays.
    if (value >= 100)
    {
        OrvexEngine::Debug::LogError(
            ScriptString("NumberDisplayer shows 0 to 99, not " + std::to_string(value) + "."));
        return;
    }
    if (value < 0)
    {
        spriteRenderer->set_enabled(false);
        return;
    }
    if (value <= 9)
    {
        spriteRenderer->set_enabled(true);
        for (const Ref<OrvexEngine::SpriteRenderer>& child : childrenSpriteRenderer)
            child->set_enabled(false);
        spriteRenderer->set_sprite(numberSprites.Get(value));
        return;
    }
    spriteRenderer->set_enabled(false);
    const int32_t digits[2] = {value / 10, value % 10};
    const float x[2] = {-xOffset, xOffset};
    for (int32_t i = 0; i < 2; ++i)
    {
        childrenSpriteRenderer[i]->set_sprite(numberSprites.Get(digits[i]));
        childrenSpriteRenderer[i]->set_enabled(true);
        childrenTransforms[i]->set_localPosition(OrvexEngine::Vector3(x[i], yOffset, 0.0f));
        childrenTransforms[i]->set_localScale(OrvexEngine::Vector3(scaleFactor, scaleFactor, scaleFactor));
    }
}
} // namespace Game

using Game::NumberDisplayer;
ORVEX_SCRIPT_CLASS(NumberDisplayer, kGameImageName, "", "NumberDisplayer", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(set_number);
    ORVEX_FIELD(numberSprites);
    ORVEX_FIELD(xOffset);
    ORVEX_FIELD(yOffset);
    ORVEX_FIELD(scaleFactor);
}
