#include "Game/Menus/ChapterSelectionItems.h"
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Menus/ButtonHolder.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Game/Menus/ScrollSelection.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
void SetActive(const Ref<OrvexEngine::GameObject>& go, bool active)
{
    if (go)
        go->SetActive(active);
}

bool ActiveInHierarchy(const Ref<OrvexEngine::GameObject>& go)
{
    return go && go->get_activeInHierarchy();
}
} // namespace

Ref<OrvexEngine::GameObject> FindChapterSelection(const Ref<OrvexEngine::GameObject>& near)
{
    if (near)
        if (Ref<OrvexEngine::Transform> parent = near->get_transform()->get_parent())
            if (Ref<OrvexEngine::Transform> sibling = parent->Find(ScriptString("ChapterSelection")))
                return sibling->get_gameObject();
    return OrvexEngine::GameObject::Find(ScriptString("ChapterSelection"));
}

void ChapterSelectionItems::Start()
{
    const Ref<OrvexEngine::GameObject> self = get_gameObject();
    if (Ref<SwipeSelectionItemChapterSelection> item = GetComponent<SwipeSelectionItemChapterSelection>())
        chapterID = item->myChapter;
    lockIcon = FindChildObject(self, "Lock");
    cupDisplay = FindChildObject(self, "CupDisplay");
    cupText = FindChildComponent<CCText>(cupDisplay, "TextCupNumbers");
    lockedCupText = FindChildComponent<CCText>(lockIcon, "TextCupNumbers");
    if (Ref<OrvexEngine::Transform> parent = get_transform()->get_parent())
        scrollSelection = parent->GetComponent<ScrollSelection>();
    chapterIsLocked = !GameController::instance->CheckChapterUnlockStatus(chapterID);
    UpdateUnlock();
}

void ChapterSelectionItems::UpdateUnlock()
{
    // The display that comes on gets its number in this frame, even when the cups did not change.
    lastCupsPerChapter = -1;
    if (chapterID == GameController::instance->unlockingChapter)
    {
        StartUnlockAnimation();
        return;
    }
    SetActive(lockIcon, chapterIsLocked);
    SetActive(cupDisplay, !chapterIsLocked);
}

void ChapterSelectionItems::StartUnlockAnimation()
{
    SetAnimatorEnabled(true);
    chapterIsLocked = false;
}

void ChapterSelectionItems::Update()
{
    GameController& game = *GameController::instance;
    if (chapterIsLocked && game.get_allCups() >= cupsToUnlockChapter)
    {
        chapterIsLocked = false;
        game.UnlockLevel(chapterID, 1, true);
        UpdateUnlock();
    }
    if (chapterIsLocked != !game.CheckChapterUnlockStatus(chapterID))
    {
        chapterIsLocked = !game.CheckChapterUnlockStatus(chapterID);
        UpdateUnlock();
    }
    if (chapterID < 1 || size_t(chapterID) > game.chapterCups.size())
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    const int32_t cups = game.chapterCups[size_t(chapterID) - 1];
    if (cups != lastCupsPerChapter)
    {
        lastCupsPerChapter = cups;
        if (ActiveInHierarchy(cupDisplay) && cupText)
            cupText->set_Text((std::to_string(cups) + " / 30").c_str());
        if (lockedCupText && ActiveInHierarchy(lockedCupText->get_gameObject()))
            lockedCupText->set_Text(std::to_string(cupsToUnlockChapter).c_str());
    }
    selectedObject = scrollSelection ? scrollSelection->get_selectedItem() : Ref<OrvexEngine::GameObject>();
    if (isClicked)
        isClickedTimer += OrvexEngine::Time::get_deltaTime();
}

bool ChapterSelectionItems::IsSelected() const
{
    return scrollSelection && scrollSelection->get_selectedItem() &&
           scrollSelection->get_selectedItem().Get() == get_gameObject().Get();
}

void ChapterSelectionItems::OnMouseDown()
{
    if (!IsSelected())
        return;
    isClicked = true;
    isClickedTimer = 0.0f;
}

void ChapterSelectionItems::OnMouseUpAsButton()
{
    const bool onChapterPage =
        MenuController::instance && MenuController::instance->GetCurrentMenu() == MenuState::CHAPTERSELECTION;
    if (isClickable && IsSelected() && isClicked && isClickedTimer <= kTapSeconds && onChapterPage)
    {
        MenuController::MenuForwardButtonPressed = true;
        if (MenuEffectsLink::current != nullptr)
            MenuEffectsLink::current->PlaySound(clickSound, 1.0f, false, 0, false);
    }
    isClicked = false;
}

void ChapterSelectionItems::PlayLockedSound()
{
    if (MenuEffectsLink::current != nullptr)
        MenuEffectsLink::current->PlaySound(lockedSound, 1.0f, false, 0, false);
}

void ChapterSelectionItems::PlayUnlockSound()
{
    if (MenuEffectsLink::current != nullptr)
        MenuEffectsLink::current->PlaySound(unlockSound, 1.0f, false, 0, false);
}

void ChapterSelectionItems::DisableAnimator()
{
    SetAnimatorEnabled(false);
}

void ChapterSelectionItems::SetAnimatorEnabled(bool enabled)
{
    if (Ref<OrvexEngine::Animator> animator = GetComponent<OrvexEngine::Animator>())
        animator->set_enabled(enabled);
}
} // namespace Game

using Game::ChapterSelectionItems;
ORVEX_SCRIPT_CLASS(ChapterSelectionItems, kGameImageName, "", "ChapterSelectionItems", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(get_isLocked);
    ORVEX_METHOD(PlayLockedSound);
    ORVEX_METHOD(PlayUnlockSound);
    ORVEX_METHOD(DisableAnimator);
    ORVEX_METHOD(UpdateUnlock);
    ORVEX_METHOD(StartUnlockAnimation);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnMouseDown);
    ORVEX_METHOD(OnMouseUpAsButton);
    ORVEX_FIELD(clickSound);
    ORVEX_FIELD(lockedSound);
    ORVEX_FIELD(unlockSound);
    ORVEX_FIELD(cupsToUnlockChapter);
    ORVEX_FIELD(isClickable);
}
