#include "Game/Menus/RadialBar.h"
#include <algorithm>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void RadialBar::SetPercentage(float value)
{
    const float clamped = std::clamp(value, 0.0f, 100.0f);
    targetPercentage = inversed ? 100.0f - clamped : clamped;
}

void RadialBar::HideImmediate()
{
    targetScale = 0.0f;
    currentScale = 0.0f;
    get_transform()->set_localScale(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
}

void RadialBar::LateUpdate()
{
    const float deltaTime = OrvexEngine::Time::get_deltaTime();
    percentage = OrvexEngine::Mathf::Lerp(percentage, targetPercentage, std::clamp(10.0f * deltaTime, 0.0f, 1.0f));
    if (Ref<OrvexEngine::Renderer> look = get_gameObject()->GetComponent<OrvexEngine::Renderer>())
        look->get_material()->set_mainTextureOffset(
            OrvexEngine::Vector2(std::clamp(percentage / 200.0f, 0.0f, 1.0f), 0.0f));
    const Ref<OrvexEngine::Transform> self = get_transform();
    if (target)
    {
        const OrvexEngine::Vector3 at = target->get_position();
        self->set_position(OrvexEngine::Vector3(at.x + offset.x, at.y + offset.y, at.z));
    }
    currentScale = self->get_localScale().x;
    if (currentScale == targetScale)
        return;
    // Real time, so slow motion does not slow the pop; with time stopped there is no
    // frame time to divide and the bar holds still.
    const float timeScale = OrvexEngine::Time::get_timeScale();
    if (timeScale <= 0.0f)
        return;
    currentScale = OrvexEngine::Mathf::MoveTowards(currentScale, targetScale, speed * deltaTime / timeScale);
    self->set_localScale(OrvexEngine::Vector3(currentScale, currentScale, currentScale));
}
} // namespace Game

using Game::RadialBar;
ORVEX_SCRIPT_CLASS(RadialBar, kGameImageName, "", "RadialBar", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(SetPercentage);
    ORVEX_METHOD(GetPercentage);
    ORVEX_METHOD(Show);
    ORVEX_METHOD(Hide);
    ORVEX_METHOD(HideImmediate);
    ORVEX_FIELD(offset);
    ORVEX_FIELD(speed);
    ORVEX_FIELD(inversed);
}
