#include "Game/Menus/HUDAchievementDisplay.h"
#include "Game/Menus/HUDPowerUpDisplay.h"
#include "Game/Menus/HudServicesLink.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Kits/WidgetKit/EventDelegate.h"
#include "Kits/WidgetKit/TweenPosition.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
Ref<HUDAchievementDisplay> HUDAchievementDisplay::instance;

namespace
{
struct AchievementRow
{
    const char* id;
    const char* titleKey;
    int32_t icon;
};

// Icon 2 belongs to no achievement.
const AchievementRow kAchievements[] = {
    {"ownrules", "T_ACH_OWNRULES_TITLE", 0},
    {"fightbullies", "T_ACH_FIGHTBULLIES_TITLE", 1},
    {"mindthegap", "T_ACH_MINDTHEGAP_TITLE", 3},
    {"newcomer", "T_ACH_NEWCOMER_TITLE", 4},
    {"hobbykicker", "T_ACH_HOBBYKICKER_TITLE", 5},
    {"amateurfootballer", "T_ACH_AMATEURSOCCER_TITLE", 6},
    {"prosoccerplayer", "T_ACH_PROSOCCERPLAYER_TITLE", 7},
    {"soccermaster", "T_ACH_SOCCERMASTER_TITLE", 8},
    {"soccerchampion", "T_ACH_SOCCERCHAMPION_TITLE", 9},
    {"soccercelebrity", "T_ACH_SOCCERCELEBRITY_TITLE", 10},
    {"socceridol", "T_ACH_SOCCERIDOL_TITLE", 11},
    {"soccerking", "T_ACH_SOCCERKING_TITLE", 12},
    {"soccergod", "T_ACH_SOCCERGOD_TITLE", 13},
    {"luckystrike", "T_ACH_LUCKYSTRIKE_TITLE", 14},
    {"99problems", "T_ACH_99PROBLEMS_TITLE", 15},
    {"topscorer", "T_ACH_TOPSCORER_TITLE", 16},
    {"neat", "T_ACH_NEAT_TITLE", 17},
    {"nice", "T_ACH_NICE_TITLE", 18},
    {"great", "T_ACH_GREAT_TITLE", 19},
    {"awesome", "T_ACH_AWESOME_TITLE", 20},
    {"super", "T_ACH_SUPER_TITLE", 21},
    {"wow", "T_ACH_WOW_TITLE", 22},
    {"impressive", "T_ACH_IMPRESSIVE_TITLE", 23},
    {"sensational", "T_ACH_SENSATIONAL_TITLE", 24},
    {"heroic", "T_ACH_HEROIC_TITLE", 25},
    {"epic", "T_ACH_EPIC_TITLE", 26},
    {"worldchampion", "T_ACH_WORLDCHAMPION_TITLE", 27},
    {"universechampion", "T_ACH_UNIVERSECHAMPION_TITLE", 28},
};

// The sound-effects category of the game's sound helper.
constexpr int32_t kSoundEffects = 0;

Ref<EventDelegate> Callback(HUDAchievementDisplay* self, const char* method)
{
    return EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(self), ScriptString(method));
}
} // namespace

bool HUDAchievementDisplay::Lookup(const std::string& id, std::string& titleKey, int32_t& icon)
{
    for (const AchievementRow& row : kAchievements)
    {
        if (id == row.id)
        {
            titleKey = row.titleKey;
            icon = row.icon;
            return true;
        }
    }
    return false;
}

void HUDAchievementDisplay::Awake()
{
    if (!instance)
        instance = Ref<HUDAchievementDisplay>(this);
    else
        OrvexEngine::Object::Destroy(get_gameObject());
}

void HUDAchievementDisplay::OnDestroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}

void HUDAchievementDisplay::Start()
{
    isShowing = false;
    iconRenderer = FindChildComponent<OrvexEngine::SpriteRenderer>(get_gameObject(), "Icon");
    titleText = FindChildComponent<CCText>(get_gameObject(), "TitleText");
    achievementsToShow.clear();
    currentQueued = false;
    positionTween = get_gameObject()->GetComponent<TweenPosition>();
}

void HUDAchievementDisplay::DisplayAchievement(const AchievementSaveData& achievement)
{
    achievementsToShow.push_back(achievement);
}

void HUDAchievementDisplay::Update()
{
    if (achievementsToShow.empty() || isShowing)
        return;
    const bool loggedIn = HudServicesLink::current != nullptr && HudServicesLink::current->LoggedIntoSocialGaming();
    if (loggedIn)
    {
        // The platform service shows its own notice; the queue waits for a logout.
        Reset();
    }
    else
    {
        Show(achievementsToShow.front());
        currentQueued = true;
        isShowing = true;
    }
    if (const Ref<HUDPowerUpDisplay>& powerUp = HUDPowerUpDisplay::instance)
        if (powerUp->get_isShowing())
            powerUp->HideImmediately();
}

void HUDAchievementDisplay::Show(const AchievementSaveData& achievement)
{
    if (MenuEffectsLink::current != nullptr)
        MenuEffectsLink::current->PlaySound(newAchievement, 1.0f, true, kSoundEffects, false);
    currentShowingAchievement = achievement;
    UpdateText(achievement.ID);
    UpdateIcon(achievement.ID);
    positionTween->PlayForward();
    positionTween->ResetToBeginning();
    positionTween->AddOnFinished(Callback(this, "Hide"));
}

void HUDAchievementDisplay::Hide()
{
    positionTween->delay = stayTime;
    positionTween->PlayReverse();
    positionTween->RemoveOnFinished(Callback(this, "Hide"));
    positionTween->AddOnFinished(Callback(this, "Reset"));
}

void HUDAchievementDisplay::Reset()
{
    positionTween->delay = 0.0f;
    positionTween->duration = duration;
    isShowing = false;
    if (currentQueued && !achievementsToShow.empty())
        achievementsToShow.erase(achievementsToShow.begin());
    currentQueued = false;
    positionTween->RemoveOnFinished(Callback(this, "Reset"));
}

void HUDAchievementDisplay::UpdateText(const std::optional<std::string>& achievementID)
{
    std::string key;
    int32_t icon = 0;
    if (!achievementID || !Lookup(*achievementID, key, icon))
        return;
    HudServicesLink* services = HudServicesLink::current;
    titleText->set_Text((services != nullptr ? services->Get(key, titleText, false) : key).c_str());
}

void HUDAchievementDisplay::UpdateIcon(const std::optional<std::string>& achievementID)
{
    std::string key;
    int32_t icon = 0;
    // A scene with fewer icons keeps the last one rather than failing mid-banner.
    if (!achievementID || !Lookup(*achievementID, key, icon) || iconSprites.IsNull() || icon >= iconSprites.Length())
        return;
    iconRenderer->set_sprite(iconSprites.Get(icon));
}
} // namespace Game

using Game::HUDAchievementDisplay;
ORVEX_SCRIPT_CLASS(HUDAchievementDisplay, kGameImageName, "", "HUDAchievementDisplay", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(Hide);
    ORVEX_METHOD(Reset);
    ORVEX_METHOD(get_isShowing);
    ORVEX_METHOD(set_isShowing);
    ORVEX_FIELD(stayTime);
    ORVEX_FIELD(duration);
    ORVEX_FIELD(iconSprites);
    ORVEX_FIELD(newAchievement);
}
