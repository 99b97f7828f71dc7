#include "Game/Input/PadSlideIn.h"
#include "Kits/WidgetKit/TweenPosition.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
namespace PadSlideIn
{
void PlaceAnchor(const Ref<OrvexEngine::MonoBehaviour>& positioning)
{
    if (!positioning)
        return;
    // The screen positioning belongs to the menus' library, above this one: reached by its
    // method as the scene names it.
    ScriptingMethod* place = positioning->GetScriptingClass()->FindMethod("SetPosition", 0);
    if (place != nullptr)
        place->Invoke(positioning.Get(), nullptr);
}

OrvexEngine::Vector2 Prepare(const Ref<TweenPosition>& tween, const OrvexEngine::Vector2& rest)
{
    if (!tween)
        return rest;
    tween->worldSpace = true;
    tween->from = OrvexEngine::Vector3(rest.x, kStartY, 0.0f);
    tween->to = OrvexEngine::Vector3(rest.x, rest.y, 0.0f);
    return OrvexEngine::Vector2(rest.x, kStartY);
}

void Finish(const Ref<TweenPosition>& tween)
{
    if (!tween || !tween->get_enabled())
        return;
    tween->set_tweenFactor(1.0f);
    tween->Sample(1.0f, true);
    tween->set_enabled(false);
}
} // namespace PadSlideIn
} // namespace Game
