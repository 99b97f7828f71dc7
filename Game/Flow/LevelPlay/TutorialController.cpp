#include "Game/Flow/LevelPlay/TutorialController.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/SaveData/SaveDataRecords.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
TutorialPopupLink* TutorialPopupLink::current = nullptr;
Ref<TutorialController> TutorialController::instance;

void TutorialController::Awake()
{
    if (instance && instance.Get() != this)
    {
        OrvexEngine::Object::Destroy(get_gameObject());
        return;
    }
    instance = this;
}

void TutorialController::OnDestroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}

const Tutorial* TutorialController::Find(const std::string& key) const
{
    if (tutorials.IsNull())
        return nullptr;
    for (int32_t i = 0; i < tutorials.Length(); ++i)
    {
        Ref<Tutorial> tutorial = tutorials.Get(i);
        if (tutorial && !tutorial->key.IsNull() && tutorial->key.View() == key)
            return tutorial.Get();
    }
    return nullptr;
}

void TutorialController::ShowTutorial(const std::string& key)
{
    OrvexEngine::Debug::Log(ScriptString("SHOW TUT: " + key));
    const Tutorial* tutorial = instance ? instance->Find(key) : nullptr;
    // A blank popup that pauses the level helps nobody: a missing entry shows nothing.
    if (tutorial == nullptr)
        return;
    if (TutorialPopupLink::current != nullptr)
        TutorialPopupLink::current->SetContent(tutorial);
    if (MenusLink::current != nullptr)
        MenusLink::current->ShowPopup(kTutorialPopup);
}

void ShowTutorialOncePerSave(const std::string& key)
{
    Ref<GameController> game = GameController::instance;
    if (!game)
        return;
    std::vector<TutorialSaveData>& saved = game->get_GetTutorialSaveData();
    TutorialSaveData* record = nullptr;
    for (TutorialSaveData& entry : saved)
        if (entry.id && *entry.id == key)
            record = &entry;
    if (record == nullptr)
    {
        saved.push_back(TutorialSaveData{key, 0});
        record = &saved.back();
    }
    const bool first = record->timesShowed == 0;
    ++record->timesShowed;
    if (!first)
        return;
    TutorialController::ShowTutorial(key);
    game->WriteSaveGame();
}
} // namespace Game

using Game::Tutorial;
using Game::TutorialController;
ORVEX_SCRIPT_CLASS(Tutorial, kGameImageName, "", "Tutorial", ScriptingObject, kTypeAttributePublic | kTypeAttributeSerializable)
{
    ORVEX_FIELD(key);
    ORVEX_FIELD(graphic);
    ORVEX_FIELD(closeButtonDelay);
    ORVEX_FIELD(textSize);
    ORVEX_FIELD(textWidth);
    ORVEX_FIELD(textOffset);
}
ORVEX_SCRIPT_CLASS(TutorialController, kGameImageName, "", "TutorialController", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnDestroy);
    ORVEX_FIELD(tutorials);
}
