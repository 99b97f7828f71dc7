#include "Game/Menus/TweenControlSystem.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Kits/WidgetKit/UITweener.h"

namespace Game
{
void TweenControlSystem::Trigger()
{
    if (tweens.IsNull())
        return;
    for (int32_t i = 0; i < tweens.Count(); ++i)
    {
        Ref<UITweener> tween = tweens.Get(i);
        if (!tween)
            throw NullReferenceException("A tween of the list is missing.");
        tween->set_enabled(activate);
    }
}

void TweenControlSystem::DisableThisGameobject()
{
    get_gameObject()->SetActive(false);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::TweenControlSystem;
ORVEX_SCRIPT_CLASS(TweenControlSystem, kGameImageName, "", "TweenControlSystem", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Trigger);
    ORVEX_METHOD(DisableThisGameobject);
    ORVEX_FIELD(tweens);
    ORVEX_FIELD(activate);
}
