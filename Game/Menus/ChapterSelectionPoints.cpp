#include "Game/Menus/ChapterSelectionPoints.h"
#include <algorithm>
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Menus/ButtonHolder.h"
#include "Game/Menus/ChapterSelectionItems.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/MenuSpritesLink.h"
#include "Game/Menus/ScrollSelection.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
void SetAnimatorEnabled(const Ref<OrvexEngine::GameObject>& go, bool enabled)
{
    if (!go)
        return;
    if (Ref<OrvexEngine::Animator> animator = go->GetComponent<OrvexEngine::Animator>())
        animator->set_enabled(enabled);
}
} // namespace

void ChapterSelectionPoints::ReassignSprites()
{
    unselectedPoint = MenuSpritesLink::Find("screens_general", "levelpack_point_unsel");
    selectedPoint = MenuSpritesLink::Find("screens_general", "levelpack_point_sel");
    unselectedLock = MenuSpritesLink::Find("screens_general_2", "levelpack_point_locked_unsel");
    selectedLock = MenuSpritesLink::Find("screens_general_2", "levelpack_point_locked_sel");
}

void ChapterSelectionPoints::Start()
{
    const size_t count = size_t(std::max(0, GameController::instance->get_maxChapters()));
    chapterPoints.assign(count, nullptr);
    currentSprite.assign(count, nullptr);
    fxLightrays.assign(count, nullptr);
    chapter.assign(count, nullptr);
    ReassignSprites();
    chapterSelection = FindChapterSelection(get_gameObject());
    scrollSelection = chapterSelection ? chapterSelection->GetComponent<ScrollSelection>() : Ref<ScrollSelection>();
    const Ref<OrvexEngine::GameObject> self = get_gameObject();
    for (size_t i = 0; i < count; ++i)
    {
        const std::string number = std::to_string(i + 1);
        Ref<OrvexEngine::GameObject> point = FindChildObject(self, ("Point" + number).c_str());
        chapterPoints[i] = point ? point->GetComponent<OrvexEngine::SpriteRenderer>() : nullptr;
        fxLightrays[i] = FindChildObject(point, "FX_Lightrays");
        currentSprite[i] = unselectedLock;
        chapter[i] = FindChildComponent<ChapterSelectionItems>(chapterSelection, ("Chapter" + number).c_str());
    }
}

size_t ChapterSelectionPoints::Slot(int32_t chapterNumber) const
{
    if (chapterNumber < 1 || size_t(chapterNumber) > chapterPoints.size())
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    return size_t(chapterNumber) - 1;
}

void ChapterSelectionPoints::Update()
{
    const Ref<OrvexEngine::GameObject> item =
        scrollSelection ? scrollSelection->get_selectedItem() : Ref<OrvexEngine::GameObject>();
    if (item.Get() == selectedObject.Get())
        return;
    ReassignSprites();
    selectedObject = item;
    for (size_t i = 0; i < currentSprite.size(); ++i)
        currentSprite[i] = chapter[i] && chapter[i]->get_isLocked() ? unselectedLock : unselectedPoint;
    if (GameController::instance->unlockingChapter != 0)
        StartUnlockAnimation(GameController::instance->unlockingChapter);
    if (item)
    {
        if (Ref<SwipeSelectionItemChapterSelection> selected = item->GetComponent<SwipeSelectionItemChapterSelection>())
        {
            const size_t slot = Slot(selected->myChapter);
            currentSprite[slot] = chapter[slot] && chapter[slot]->get_isLocked() ? selectedLock : selectedPoint;
        }
    }
    UpdatePointSprites();
}

void ChapterSelectionPoints::UpdatePointSprites()
{
    for (size_t i = 0; i < chapterPoints.size(); ++i)
        if (chapterPoints[i])
            chapterPoints[i]->set_sprite(currentSprite[i]);
}

void ChapterSelectionPoints::StartUnlockAnimation(int32_t chapterNumber)
{
    const size_t slot = Slot(chapterNumber);
    if (scrollSelection)
        scrollSelection->SetSwipeEnabled(false);
    if (chapterPoints[slot])
        SetAnimatorEnabled(chapterPoints[slot]->get_gameObject(), true);
}

void ChapterSelectionPointsUnlock::DisableAnimator()
{
    Ref<ChapterSelectionPoints> row;
    if (Ref<OrvexEngine::Transform> parent = get_transform()->get_parent())
        row = parent->GetComponent<ChapterSelectionPoints>();
    Ref<ScrollSelection> list = row ? row->scrollSelection : Ref<ScrollSelection>();
    if (!list)
        if (Ref<OrvexEngine::GameObject> chapters = FindChapterSelection(get_gameObject()))
            list = chapters->GetComponent<ScrollSelection>();
    if (list)
        list->SetSwipeEnabled(true);
    if (Ref<OrvexEngine::GameObject> rays = FindChildObject(get_gameObject(), "FX_Lightrays"))
        rays->get_transform()->set_localScale(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    SetAnimatorEnabled(get_gameObject(), false);
    if (GameController::instance)
        GameController::instance->unlockingChapter = 0;
}
} // namespace Game

using Game::ChapterSelectionPoints;
using Game::ChapterSelectionPointsUnlock;
ORVEX_SCRIPT_CLASS(ChapterSelectionPoints, kGameImageName, "", "ChapterSelectionPoints", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(ReassignSprites);
    ORVEX_METHOD(StartUnlockAnimation);
    ORVEX_METHOD(UpdatePointSprites);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
}
ORVEX_SCRIPT_CLASS(ChapterSelectionPointsUnlock, kGameImageName, "", "ChapterSelectionPointsUnlock",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(DisableAnimator);
}
