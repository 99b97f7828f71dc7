#include "GameFlowTestSupport.h"
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "Game/Flow/Achievements/AchievementsController.h"
#include "Game/Flow/FlowSettings.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Highscores/HighscoreController.h"
#include "Game/Flow/Level/CupTimes.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/SaveData/SaveDataController.h"
#include "Game/Flow/SaveData/SaveDataControllerDefault.h"
#include "Game/Flow/Utilities/PersistentData.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Platform/Posix/AppFolders.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "ScriptAPI/Time.h"

namespace flowtest
{
void GameFlowTest::ResetFlow()
{
    Game::GameController::ResetStatics();
    Game::PersistentData::Reset();
    Game::SoccerUtilities::ResetEvents();
    Game::SaveDataController::Destroy();
    Game::CupTimeScript::LevelTimesList.clear();
    Game::LevelInformation::instance = nullptr;
    Game::AchievementsController::instance = nullptr;
    Game::AchievementsController::updateAchievementPanels = false;
    Game::HighscoreController::instance = nullptr;
    Game::HighscoreController::updateHighscorePanels = false;
    Game::HighscoreController::googlePlayIDsDictionary.clear();
    Game::FlowSettings::Reset();
    Game::LevelControllerLink::current = nullptr;
    Game::LevelControllerLink::shuffleOpponentTeam = false;
    Game::MenusLink::current = nullptr;
    Game::LevelSceneLink::current = nullptr;
    Game::LevelSceneLink::userHasNotBoughtExtratime = false;
    Game::GameServicesLink::current = nullptr;
}

void GameFlowTest::SetUp()
{
    ScriptHostTest::SetUp();
    // The game controller reads the screen's size.
    m_OwnsScreen = GetScreenManagerPtr() == nullptr;
    if (m_OwnsScreen)
        CreateScreenManager();
    // And the player settings (run in the background).
    if (OptionalManagerByIndex(kPlayerSettings) == nullptr)
    {
        m_Settings = Object::Produce(ClassID(PlayerSettings), 0, kMemManager, ObjectCreationMode::Default);
        SetManagerByIndex(kPlayerSettings, m_Settings);
    }
    ResetFlow();
    std::filesystem::path folder = GetDocumentsPath();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    NewRun();
}

void GameFlowTest::NewRun()
{
    ResetFlow();
    Game::MenusLink::current = &menus;
    Game::LevelSceneLink::current = &scene;
    Game::GameServicesLink::current = &services;
    Game::SaveDataController& saver = Game::SaveDataController::get_Instance();
    saver.add_SuccessEvent(Game::SaveDataEvent::OfCallable([this] { ++saves; }));
    saver.add_FailureEvent(Game::SaveDataEvent::OfCallable([this] { ++failures; }));
}

void GameFlowTest::TearDown()
{
    ResetFlow();
    level.guiCamera = nullptr;
    OrvexEngine::Time::set_timeScale(1.0f);
    ScriptHostTest::TearDown();
    if (m_OwnsScreen)
        DestroyScreenManager();
    if (m_Settings != nullptr)
    {
        SetManagerByIndex(kPlayerSettings, nullptr);
        DestroySingleObject(m_Settings);
        m_Settings = nullptr;
    }
    std::filesystem::remove_all(GetDocumentsPath());
}

ScriptingObject* GameFlowTest::AddScriptObject(const char* name, ScriptingClass* klass)
{
    Orvex::GameObject& object = MakeGameObject(name);
    MonoBehaviour& component = AddScript(object, klass);
    return reinterpret_cast<ScriptingObject*>(component.GetInstance());
}

Game::GameController& GameFlowTest::StartController()
{
    return AddFlowScript<Game::GameController>("GameController");
}

std::string GameFlowTest::SavePath() { return std::string(GetDocumentsPath()) + "/saveData.xml"; }

std::string GameFlowTest::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void GameFlowTest::WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string GameFlowTest::Stamp(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return "missing";
    return ReadFile(path) + "@" + std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}
} // namespace flowtest
