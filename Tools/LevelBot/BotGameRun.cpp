#include "Tools/LevelBot/BotGameRun.h"
#include "Classes/Orvex/ScriptedInputFrameHook.h"
#include "Classes/PlayerEntry.h"
#include "Game/GameLibraries/GameLibrariesRegistration.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Tools/LevelBot/LevelDriver.h"

namespace
{
void RegisterGameAndBot()
{
    RegisterGameLibraries();
    SetScriptedInputFrameHook(&LevelDriver::OnFrame);
    GetGlobalCallbacks().levelWasLoaded.Register(&LevelDriver::OnSceneLoaded);
    AddLogListener(&LevelDriver::OnLog);
}
} // namespace

int RunGameWithBot(const std::string& dataFolder, const std::vector<std::string>& switches)
{
    std::vector<std::string> arguments = {"OrvexLevelBot"};
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    arguments.push_back(dataFolder);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int status = RunPlayer(int(arguments.size()), argv.data(), &RegisterGameAndBot);
    SetScriptedInputFrameHook(nullptr);
    GetGlobalCallbacks().levelWasLoaded.Unregister(&LevelDriver::OnSceneLoaded);
    return status;
}
