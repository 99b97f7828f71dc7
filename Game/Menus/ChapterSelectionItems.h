#pragma once
// One chapter tile of the chapter page: its cups so far ("n / 30") or a lock with the cups
// needed. The tile unlocks itself in the frame the game's cup total reaches its threshold
// (one save write), plays the unlock animation when it is the chapter being unlocked, and a
// quick tap on the centred tile moves the menu on; a longer press is a swipe.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

class CCText;

namespace Game
{
class ScrollSelection;

// The scene object "ChapterSelection" that carries the chapter list: a sibling of the
// caller's object when it has one, else the first in the scene.
Ref<OrvexEngine::GameObject> FindChapterSelection(const Ref<OrvexEngine::GameObject>& near);

class ChapterSelectionItems : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ChapterSelectionItems)
public:
    bool get_isLocked() const { return chapterIsLocked; }
    void PlayLockedSound();
    // Hooks of the tile's unlock animation.
    void PlayUnlockSound();
    void DisableAnimator();
    void UpdateUnlock();
    void StartUnlockAnimation();

    void Start();
    void Update();
    void OnMouseDown();
    void OnMouseUpAsButton();

    // The longest press that still counts as a tap, in seconds.
    static constexpr float kTapSeconds = 0.1f;

    Ref<OrvexEngine::AudioClip> clickSound;
    Ref<OrvexEngine::AudioClip> lockedSound;
    Ref<OrvexEngine::AudioClip> unlockSound;
    int32_t cupsToUnlockChapter = 0;
    Ref<OrvexEngine::GameObject> lockIcon;
    Ref<OrvexEngine::GameObject> cupDisplay;
    Ref<CCText> cupText;
    Ref<CCText> lockedCupText;
    Ref<ScrollSelection> scrollSelection;
    Ref<OrvexEngine::GameObject> selectedObject;
    bool isClickable = true;
    bool isClicked = false;
    float isClickedTimer = 0.0f;
    bool chapterIsLocked = false;
    int32_t lastCupsPerChapter = -1;
    int32_t chapterID = 0;

private:
    bool IsSelected() const;
    void SetAnimatorEnabled(bool enabled);
};
} // namespace Game
