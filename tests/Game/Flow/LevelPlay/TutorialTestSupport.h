#pragma once
// The tutorial popup as the tutorial tests see it (the keys it was filled with, in order, "-"
// for an entry that was missing), the level's entries made in code, and the save's counters.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>
#include "Game/Flow/GameController.h"
#include "Game/Flow/LevelPlay/TutorialController.h"
#include "Game/Flow/SaveData/SaveDataRecords.h"
#include "tests/Game/Flow/GameFlowTestSupport.h"

namespace tutorialtest
{
class PopupDouble : public Game::TutorialPopupLink
{
public:
    void SetContent(const Game::Tutorial* tutorial) override { shown.push_back(tutorial ? std::string(tutorial->key.View()) : "-"); }
    std::vector<std::string> shown;
};

// An entry with the key and the record's defaults.
inline Ref<Game::Tutorial> Entry(const char* key)
{
    Ref<Game::Tutorial> tutorial = NewScriptObject<Game::Tutorial>();
    tutorial->key = ScriptString(key);
    return tutorial;
}

// The controller's entries, one for each key.
inline void GiveEntries(Game::TutorialController& controller, std::initializer_list<const char*> keys)
{
    controller.tutorials = ScriptArray<Ref<Game::Tutorial>>::New(int32_t(keys.size()));
    int32_t index = 0;
    for (const char* key : keys)
        controller.tutorials.Set(index++, Entry(key));
}

// How often the save counted the key as shown; -1 without a record.
inline int32_t TimesShown(Game::GameController& game, const std::string& key)
{
    for (const Game::TutorialSaveData& entry : game.get_GetTutorialSaveData())
        if (entry.id && *entry.id == key)
            return entry.timesShowed;
    return -1;
}

// How often the tutorial popup was opened on the popup stack.
inline int TutorialPopupsOpened(const flowtest::MenusDouble& menus)
{
    return int(std::count(menus.calls.begin(), menus.calls.end(), "ShowPopup 8"));
}
} // namespace tutorialtest
