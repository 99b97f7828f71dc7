#include "Game/Menus/AchievementScrollItem.h"
#include <charconv>
#include <cmath>
#include "Game/Flow/Achievements/AchievementsController.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/HUDAchievementDisplay.h"
#include "Game/Menus/HudServicesLink.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
std::string Number(float value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e9f)
        return std::to_string(int64_t(value));
    char buffer[32];
    const std::to_chars_result done = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, done.ptr);
}

// The description key beside a title key: "T_ACH_X_TITLE" gives "T_ACH_X_DESC".
std::string DescriptionKey(const std::string& titleKey)
{
    const std::string suffix = "_TITLE";
    return titleKey.substr(0, titleKey.size() - suffix.size()) + "_DESC";
}

std::string Localized(const std::string& key, const Ref<CCText>& box)
{
    return HudServicesLink::current != nullptr ? HudServicesLink::current->Get(key, box, false) : key;
}

void SetActive(const Ref<OrvexEngine::GameObject>& go, bool active)
{
    if (go)
        go->SetActive(active);
}
} // namespace

Ref<OrvexEngine::Sprite> AchievementScrollHolderScript::GetUpdateIcon(const AchievementSaveData& record) const
{
    std::string titleKey;
    int32_t icon = 0;
    if (!record.ID || !HUDAchievementDisplay::Lookup(*record.ID, titleKey, icon))
        return nullptr;
    if (iconSprites.IsNull() || icon < 0 || icon >= iconSprites.Length())
        return nullptr;
    return iconSprites.Get(icon);
}

std::string AchievementScrollItem::ProgressText(float progressValue, float goal)
{
    return Number(progressValue) + " / " + Number(goal);
}

void AchievementScrollItem::ReadRecord()
{
    const AchievementsController* controller = AchievementsController::instance.Get();
    const AchievementSaveData* record = controller != nullptr ? controller->GetAchievement(itemID) : nullptr;
    achievement = record != nullptr ? std::optional<AchievementSaveData>(*record) : std::nullopt;
}

void AchievementScrollItem::LoadReferences()
{
    ReadRecord();
    const Ref<OrvexEngine::GameObject> self = get_gameObject();
    boxRenderer = FindChildComponent<OrvexEngine::SpriteRenderer>(self, "Box");
    iconRenderer = FindChildComponent<OrvexEngine::SpriteRenderer>(self, "AchievementIcon");
    tick = FindChildObject(self, "AchievementTick");
    progress = FindChildObject(self, "AchievementProgressText");
    titleText = FindChildComponent<CCText>(self, "AchievementTitleText");
    descriptionText = FindChildComponent<CCText>(self, "AchievementDescriptionText");
    progressText = progress ? progress->GetComponent<CCText>() : Ref<CCText>();
}

void AchievementScrollItem::Start()
{
    if (Ref<OrvexEngine::Transform> parent = get_transform()->get_parent())
        holderScript = parent->GetComponent<AchievementScrollHolderScript>();
    LoadReferences();
    if (!achievement)
        LoadReferences();
    UpdateItem();
    UpdateIcon();
    UpdateText();
}

void AchievementScrollItem::Update()
{
    if (!AchievementsController::updateAchievementPanels || !get_gameObject()->get_activeInHierarchy())
        return;
    ReadRecord();
    if (!achievement)
        return;
    UpdateItem();
    UpdateIcon();
    UpdateText();
}

void AchievementScrollItem::UpdateItem()
{
    // A row without a record shows nothing of it.
    if (!achievement)
        return;
    const float p = achievement->Progress;
    const float g = achievement->Goal;
    if (p >= g)
    {
        SetActive(progress, false);
        SetActive(tick, true);
        if (boxRenderer)
            boxRenderer->set_color(achievedColor);
        return;
    }
    if (g > 1.0f)
    {
        SetActive(progress, true);
        if (progressText)
            progressText->set_Text(ProgressText(p, g).c_str());
    }
    else
        SetActive(progress, false);
    SetActive(tick, false);
    if (boxRenderer)
        boxRenderer->set_color(unachievedColor);
}

void AchievementScrollItem::UpdateIcon()
{
    if (iconRenderer && holderScript && achievement)
        iconRenderer->set_sprite(holderScript->GetUpdateIcon(*achievement));
}

void AchievementScrollItem::UpdateText()
{
    std::string titleKey;
    int32_t icon = 0;
    if (!achievement || !achievement->ID || !HUDAchievementDisplay::Lookup(*achievement->ID, titleKey, icon))
        return;
    if (titleText)
        titleText->set_Text(Localized(titleKey, titleText).c_str());
    if (descriptionText)
        descriptionText->set_Text(Localized(DescriptionKey(titleKey), descriptionText).c_str());
}
} // namespace Game

using Game::AchievementScrollHolderScript;
using Game::AchievementScrollItem;
ORVEX_SCRIPT_CLASS(AchievementScrollHolderScript, kGameImageName, "", "AchievementScrollHolderScript",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(iconSprites);
}
ORVEX_SCRIPT_CLASS(AchievementScrollItem, kGameImageName, "", "AchievementScrollItem", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(GetItemId);
    ORVEX_METHOD(UpdateItem);
    ORVEX_METHOD(UpdateIcon);
    ORVEX_METHOD(UpdateText);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(itemID);
    ORVEX_FIELD(achievedColor);
    ORVEX_FIELD(unachievedColor);
}
