#include "Game/Menus/MainMenuItems.h"
#include "Game/Menus/ChapterSelectionItems.h"
#include "Game/Menus/JerseyShopButton.h"
#include "Game/Menus/TeamSelectionWidgets.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
namespace
{
class Items final : public MainMenuItemsLink
{
public:
    bool IsChapterLocked(const Ref<OrvexEngine::GameObject>& chapterItem) override
    {
        Ref<ChapterSelectionItems> chapter = Chapter(chapterItem);
        return chapter && chapter->get_isLocked();
    }
    void PlayLockedSound(const Ref<OrvexEngine::GameObject>& chapterItem) override
    {
        if (Ref<ChapterSelectionItems> chapter = Chapter(chapterItem))
            chapter->PlayLockedSound();
    }
    void SetClickable(const Ref<OrvexEngine::GameObject>& item, bool clickable) override
    {
        if (Ref<ChapterSelectionItems> chapter = Chapter(item))
            chapter->isClickable = clickable;
        if (Ref<TeamSelectionFlag> flag = item ? item->GetComponent<TeamSelectionFlag>() : nullptr)
            flag->isClickable = clickable;
    }
    void ClickJerseyShopButton(const Ref<OrvexEngine::GameObject>& jerseyItem) override
    {
        if (Ref<JerseyShopButton> button = jerseyItem ? jerseyItem->GetComponentInChildren<JerseyShopButton>() : nullptr)
            button->OnButtonClick();
    }

private:
    static Ref<ChapterSelectionItems> Chapter(const Ref<OrvexEngine::GameObject>& item)
    {
        return item ? item->GetComponent<ChapterSelectionItems>() : Ref<ChapterSelectionItems>();
    }
};
} // namespace

MainMenuItemsLink& MainMenuItems()
{
    static Items items;
    return items;
}
} // namespace Game
