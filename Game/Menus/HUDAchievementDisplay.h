#pragma once
// The banner of a completed achievement: its title and icon slide in with a sound, stay and
// slide out; achievements completed meanwhile wait and follow one by one, oldest first.
#include <optional>
#include <string>
#include <vector>
#include "Game/Flow/SaveData/SaveDataRecords.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"

class CCText;
class TweenPosition;

namespace OrvexEngine
{
class AudioClip;
class Sprite;
class SpriteRenderer;
}

namespace Game
{
class HUDAchievementDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(HUDAchievementDisplay)
public:
    // The first display of a scene wins; a later one destroys its own object.
    void Awake();
    void OnDestroy();
    void Start();
    void Update();
    // Queues the record; the banner starts in a later frame.
    void DisplayAchievement(const AchievementSaveData& achievement);
    void Show(const AchievementSaveData& achievement);
    void Hide();
    void Reset();
    // A missing or unknown id changes nothing.
    void UpdateText(const std::optional<std::string>& achievementID);
    void UpdateIcon(const std::optional<std::string>& achievementID);
    bool get_isShowing() const { return isShowing; }
    void set_isShowing(bool value) { isShowing = value; }

    // The title key and icon index of an achievement id; false for an unknown id.
    static bool Lookup(const std::string& id, std::string& titleKey, int32_t& icon);

    static Ref<HUDAchievementDisplay> instance;

    float stayTime = 1.5f;
    float duration = 0.45f;
    ScriptArray<Ref<OrvexEngine::Sprite>> iconSprites;
    Ref<OrvexEngine::AudioClip> newAchievement;
    Ref<OrvexEngine::SpriteRenderer> iconRenderer;
    Ref<CCText> titleText;
    Ref<TweenPosition> positionTween;
    std::vector<AchievementSaveData> achievementsToShow;
    AchievementSaveData currentShowingAchievement;
    bool isShowing = false;

private:
    // The banner's record is the queue's first until its slide-out ends.
    bool currentQueued = false;
};
} // namespace Game
