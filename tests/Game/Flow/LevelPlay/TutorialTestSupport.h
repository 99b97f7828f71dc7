#pragma once
// The tutorial popup as the tutorial tests see it (the keys it was filled with, in order, "-"
// for an entry that was missing) and the level's entries made in code.
#include <initializer_list>
#include <string>
#include <vector>
#include "Game/Flow/LevelPlay/TutorialController.h"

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
} // namespace tutorialtest
