#include "tests/Classes/PlayerTestScripts/QuitSaverScript.h"
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "ScriptAPI/PlayerPrefs.h"

const char* const kQuitSaverScriptClass = "QuitSaver";
const char* const kQuitSaverPreference = "QuitSaverFrames";

namespace Game
{
void QuitSaver::Start()
{
    using OrvexEngine::PlayerPrefs;
    const std::string line = PlayerPrefs::HasKey(kQuitSaverPreference)
                                 ? "QuitSaver: the last run saved " +
                                       std::to_string(PlayerPrefs::GetInt(kQuitSaverPreference)) + " frames"
                                 : std::string("QuitSaver: no save");
    LogString(line.c_str());
}

void QuitSaver::Update()
{
    ++m_Frames;
}

void QuitSaver::OnApplicationQuit()
{
    OrvexEngine::PlayerPrefs::SetInt(kQuitSaverPreference, m_Frames);
    OrvexEngine::PlayerPrefs::Save();
}

ORVEX_SCRIPT_CLASS(QuitSaver, kGameImageName, "Game", "QuitSaver", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnApplicationQuit);
}
} // namespace Game
