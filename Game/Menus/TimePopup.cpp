#include "Game/Menus/TimePopup.h"
#include <string>
#include "Game/Gameplay/Enemy.h"
#include "Game/Menus/ChildLookup.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
const char* const kOutlineColor = "_OutlineColor";

Ref<OrvexEngine::Material> TextMaterial(const Ref<CCText>& text)
{
    return text->get_gameObject()->GetComponent<OrvexEngine::Renderer>()->get_material();
}
} // namespace

void TimePopup::GetObjectsOnInstantiating()
{
    clockIcon = FindChildObject(get_gameObject(), "ClockIcon");
    timeText = FindChildObject(get_gameObject(), "TimeText");
    clockIconRenderer = clockIcon->GetComponent<OrvexEngine::SpriteRenderer>();
    timeCCText = timeText->GetComponent<CCText>();
    clockIconColor = clockIconRenderer->get_color();
    timeTextColor = timeCCText->get_Color();
    timeTextOutlineColor = TextMaterial(timeCCText)->GetColor(kOutlineColor);
}

void TimePopup::SetTime(EnemyType type)
{
    GetObjectsOnInstantiating();
    const int32_t index = int32_t(type);
    if (index < 0 || index >= int32_t(sizeof(Enemy::timeBonus) / sizeof(Enemy::timeBonus[0])))
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    const int32_t seconds = Enemy::timeBonus[index];
    if (seconds >= 0)
    {
        timeCCText->set_Text(("+" + std::to_string(seconds)).c_str());
        return;
    }
    timeTextColor = OrvexEngine::Color(253.0f / 255.0f, 3.0f / 255.0f, 3.0f / 255.0f, 1.0f);
    timeCCText->set_Color(timeTextColor);
    timeCCText->set_Text(std::to_string(seconds).c_str());
}

void TimePopup::Update()
{
    get_transform()->set_localScale(OrvexEngine::Vector3(1.0f, 1.0f, 1.0f));
    ColorFadeOut();
    MoveUp();
}

void TimePopup::ColorFadeOut()
{
    alpha -= OrvexEngine::Time::get_deltaTime() * fadeSpeed;
    clockIconColor.a = alpha;
    timeTextColor.a = alpha;
    timeTextOutlineColor.a = alpha;
    clockIconRenderer->set_color(clockIconColor);
    timeCCText->set_Color(timeTextColor);
    TextMaterial(timeCCText)->SetColor(kOutlineColor, timeTextOutlineColor);
    if (alpha <= 0.0f)
        OrvexEngine::Object::Destroy(get_gameObject());
}

void TimePopup::MoveUp()
{
    const OrvexEngine::Vector3 rise(0.0f, moveSpeed * OrvexEngine::Time::get_deltaTime(), 0.0f);
    for (const Ref<OrvexEngine::GameObject>& part : {clockIcon, timeText})
        part->get_transform()->set_localPosition(part->get_transform()->get_localPosition() + rise);
}

namespace
{
class TimePopupBinding final : public OpponentHudLink
{
public:
    void SetPopupTime(const Ref<OrvexEngine::GameObject>& popup, EnemyType type) override
    {
        if (Ref<TimePopup> shown = popup->GetComponent<TimePopup>())
            shown->SetTime(type);
    }
    void EnablePopup(const Ref<OrvexEngine::GameObject>& popup) override
    {
        if (Ref<TimePopup> shown = popup->GetComponent<TimePopup>())
            shown->set_enabled(true);
    }
};
} // namespace

OpponentHudLink& TimePopups()
{
    static TimePopupBinding binding;
    return binding;
}
} // namespace Game

using Game::TimePopup;
ORVEX_SCRIPT_CLASS(TimePopup, kGameImageName, "", "TimePopup", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(GetObjectsOnInstantiating);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(ColorFadeOut);
    ORVEX_METHOD(MoveUp);
    ORVEX_FIELD(alpha);
    ORVEX_FIELD(fadeSpeed);
    ORVEX_FIELD(moveSpeed);
}
