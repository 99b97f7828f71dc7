#include "Game/Menus/LevelFinishCupDisplay.h"
#include <string>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/HighscoreTimeText.h"
#include "Game/Menus/IngameMenuController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
Ref<OrvexEngine::SpriteRenderer> RendererOf(const Ref<OrvexEngine::GameObject>& cup)
{
    return cup ? cup->GetComponent<OrvexEngine::SpriteRenderer>() : Ref<OrvexEngine::SpriteRenderer>();
}

// "0\t:\t15" for a 15-second threshold.
std::string CupTimeText(int32_t threshold, const ScriptString& seconds)
{
    return std::to_string(LevelInformation::CalcMinutes(float(threshold))) + "\t:\t" + std::string(seconds.View());
}
} // namespace

void LevelFinishCupDisplay::Awake()
{
    Ref<OrvexEngine::GameObject> own = get_gameObject();
    cup_1 = FindChildObject(own, "Cup_1");
    cup_2 = FindChildObject(own, "Cup_2");
    cup_3 = FindChildObject(own, "Cup_3");
    cup_1Renderer = RendererOf(cup_1);
    cup_2Renderer = RendererOf(cup_2);
    cup_3Renderer = RendererOf(cup_3);
    cup_1ParticleBling = FindChildObject(cup_1, "BlingBling");
    cup_2ParticleBling = FindChildObject(cup_2, "BlingBling");
    cup_3ParticleBling = FindChildObject(cup_3, "BlingBling");
    cup_1ParticleStars = FindChildObject(cup_1, "Cup1_Stars");
    cup_2ParticleStars = FindChildObject(cup_2, "Cup2_Stars");
    cup_3ParticleStars = FindChildObject(cup_3, "Cup3_Stars");
    Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    if (parent)
        timeLeftText = FindChildComponent<CCText>(parent->get_gameObject(), "Banner/TimeText");
    cup_1Text = FindChildComponent<CCText>(cup_1, "Cup1_Text");
    cup_2Text = FindChildComponent<CCText>(cup_2, "Cup2_Text");
    cup_3Text = FindChildComponent<CCText>(cup_3, "Cup3_Text");
}

// The panel parts Awake did not find, by the names the scene must give them.
std::string LevelFinishCupDisplay::MissingParts() const
{
    std::string missing;
    const auto need = [&missing](bool found, const std::string& name) {
        if (!found)
            missing += (missing.empty() ? "" : ", ") + name;
    };
    need(bool(timeLeftText), "Banner/TimeText");
    const Ref<OrvexEngine::GameObject>* cups[3] = {&cup_1, &cup_2, &cup_3};
    const Ref<OrvexEngine::SpriteRenderer>* renderers[3] = {&cup_1Renderer, &cup_2Renderer, &cup_3Renderer};
    const Ref<OrvexEngine::GameObject>* blings[3] = {&cup_1ParticleBling, &cup_2ParticleBling, &cup_3ParticleBling};
    const Ref<OrvexEngine::GameObject>* stars[3] = {&cup_1ParticleStars, &cup_2ParticleStars, &cup_3ParticleStars};
    const Ref<CCText>* texts[3] = {&cup_1Text, &cup_2Text, &cup_3Text};
    for (int32_t i = 0; i < 3; ++i)
    {
        const std::string cup = "Cup_" + std::to_string(i + 1), n = std::to_string(i + 1);
        if (!*cups[i])
        {
            need(false, cup);
            continue;
        }
        need(bool(*renderers[i]), cup + "'s sprite renderer");
        need(bool(*blings[i]), cup + "/BlingBling");
        need(bool(*stars[i]), cup + "/Cup" + n + "_Stars");
        need(bool(*texts[i]), cup + "/Cup" + n + "_Text");
    }
    return missing;
}

void LevelFinishCupDisplay::Start()
{
    const Ref<LevelInformation>& clock = LevelInformation::instance;
    // A panel built without its parts shows the scene's cups rather than raising mid-level.
    const std::string missing = MissingParts();
    if (!missing.empty() || !clock)
    {
        OrvexEngine::Debug::LogError(
            ScriptString(("The level's finish panel cannot show its cups: " +
                          (clock ? "it has no " + missing : std::string("no level information"))).c_str()));
        return;
    }
    const float left = float(clock->GetCurrentGametime());
    timeLeft_number_minutes = TwoDigits(LevelInformation::CalcMinutes(left)).c_str();
    timeLeft_number_seconds = TwoDigits(LevelInformation::CalcSeconds(left)).c_str();
    LevelControllerLink* level = LevelControllerLink::current;
    const int32_t thresholds[3] = {level ? level->get_Cup1Time() : 0, level ? level->get_Cup2Time() : 0,
                                   level ? level->get_Cup3Time() : 0};
    cup1_number = TwoDigits(LevelInformation::CalcSeconds(float(thresholds[0]))).c_str();
    cup2_number = TwoDigits(LevelInformation::CalcSeconds(float(thresholds[1]))).c_str();
    cup3_number = TwoDigits(LevelInformation::CalcSeconds(float(thresholds[2]))).c_str();
    timeLeftText->set_Text((std::string(timeLeft_number_minutes.View()) + ":" +
                            std::string(timeLeft_number_seconds.View())).c_str());
    cup_1Text->set_Text(CupTimeText(thresholds[0], cup1_number).c_str());
    cup_2Text->set_Text(CupTimeText(thresholds[1], cup2_number).c_str());
    cup_3Text->set_Text(CupTimeText(thresholds[2], cup3_number).c_str());

    const int32_t cups = clock->GetCurrentCups();
    PlayCupSounds(cups);
    if (cups < 1 || cups > 3)
        return;
    const Ref<OrvexEngine::SpriteRenderer>* renderers[3] = {&cup_1Renderer, &cup_2Renderer, &cup_3Renderer};
    const Ref<OrvexEngine::GameObject>* blings[3] = {&cup_1ParticleBling, &cup_2ParticleBling, &cup_3ParticleBling};
    const Ref<OrvexEngine::GameObject>* stars[3] = {&cup_1ParticleStars, &cup_2ParticleStars, &cup_3ParticleStars};
    for (int32_t i = 0; i < 3; ++i)
        (*renderers[i])->set_sprite(i < cups ? fullCup : emptyCup);
    for (int32_t i = 0; i < 3; ++i)
        (*blings[i])->SetActive(i < cups);
    for (int32_t i = 0; i < 3; ++i)
        (*stars[i])->SetActive(i < cups);
}

void LevelFinishCupDisplay::PlayCupSounds(int32_t cups)
{
    if (cups <= 0)
        return;
    Invoke("PlayNormalCupSound", 0.8f);
    if (cups >= 2)
        Invoke("PlayNormalCupSound", 1.15f);
    if (cups >= 3)
        Invoke("PlayLastCupSound", 1.4f);
}

// Outside a level there is no in-level menu: the cups appear without sound.
void LevelFinishCupDisplay::PlayNormalCupSound()
{
    if (IngameMenuController::instance)
        IngameMenuController::instance->PlayFirstCupSound();
}

void LevelFinishCupDisplay::PlayLastCupSound()
{
    if (IngameMenuController::instance)
        IngameMenuController::instance->PlayFinalCupSound();
}

void LevelFinishScoreDisplay::Start()
{
    get_gameObject()->SetActive(false);
}
} // namespace Game

using Game::LevelFinishCupDisplay;
using Game::LevelFinishScoreDisplay;
ORVEX_SCRIPT_CLASS(LevelFinishCupDisplay, kGameImageName, "", "LevelFinishCupDisplay", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(PlayCupSounds);
    ORVEX_METHOD(PlayNormalCupSound);
    ORVEX_METHOD(PlayLastCupSound);
    ORVEX_FIELD(emptyCup);
    ORVEX_FIELD(fullCup);
}
ORVEX_SCRIPT_CLASS(LevelFinishScoreDisplay, kGameImageName, "", "LevelFinishScoreDisplay", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(scoreDisplay);
}
