#pragma once
// One level tile of the level page: the level's number and cups, or a lock. An unlocked tile
// starts its level through the loading screen; a locked one only takes the selection and
// plays its locked sound. The tile follows the chapter the page shows, so one set of tiles
// serves every chapter.
#include "Game/Menus/ButtonBase.h"
#include "ScriptAPI/Math/Color.h"

class CCText;

namespace Game
{
class ButtonLevelSelection : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonLevelSelection)
public:
    bool get_isLocked() const { return isLockedGetter; }
    void set_isLocked(bool value) { isLockedGetter = value; }

    void OnButtonUp() override;
    void OnButtonAwake() override;
    void OnButtonStart() override;
    void OnButtonUpdate() override;
    void OnButtonSelect() override;
    void OnButtonDeselect() override;
    void Wobble() override;
    void UpdateUnlockStatus();
    void UpdateCups();
    void UpdateLevelNumber();

    int32_t chapter = 0;
    int32_t level = 0;
    Ref<OrvexEngine::GameObject> levelNumber;
    Ref<CCText> levelNumberText;
    OrvexEngine::Color selectedLevelNumberColor = OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    OrvexEngine::Color unselectedLevelNumberColor;
    Ref<OrvexEngine::GameObject> lockedButton;
    Ref<OrvexEngine::GameObject> cupHolder;
    Ref<OrvexEngine::GameObject> cup_1;
    Ref<OrvexEngine::GameObject> cup_2;
    Ref<OrvexEngine::GameObject> cup_3;
    Ref<OrvexEngine::SpriteRenderer> rendererCup_1;
    Ref<OrvexEngine::SpriteRenderer> rendererCup_2;
    Ref<OrvexEngine::SpriteRenderer> rendererCup_3;
    bool isInitialized = false;
    Ref<OrvexEngine::AudioClip> lockedSound;
    Ref<OrvexEngine::Sprite> emptyCupSprite;
    Ref<OrvexEngine::Sprite> fullCupSprite;
    bool isLockedGetter = false;

private:
    // The number label is there and shown.
    bool NumberShown() const;
};
} // namespace Game
