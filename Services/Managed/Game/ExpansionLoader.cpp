#include "Services/Managed/Game/ExpansionLoader.h"
#include <memory>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Application.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/ExpansionFileManager/ExpansionFileManager.h"

namespace Game
{
namespace
{
// The manager's answer reaches the loader only while its object lives: loading scene 1 ends it.
class AvailableListener : public kvutil::ExpansionFileManagerDelegate
{
public:
    explicit AvailableListener(ExpansionLoader& loader)
        : m_Loader(&loader)
    {
    }
    void OnExpansionFileAvailable(const std::string& moduleIdentifier) override
    {
        if (m_Loader)
            m_Loader->OnExpansionFileAvailable(moduleIdentifier);
    }

private:
    Ref<ExpansionLoader> m_Loader;
};

constexpr int32_t kFirstGameScene = 1;
} // namespace

void ExpansionLoader::Start()
{
    // The only place where the game brings the framework up.
    kvutil::PluginRegistry::Startup();
    OnExpansionFileAvailable("ApkExpansion");
}

void ExpansionLoader::LoadApk()
{
    OrvexEngine::Application::LoadLevel(kFirstGameScene);
}

void ExpansionLoader::LoadExpansionFile()
{
    kvutil::ExpansionFileManager& manager = *kvutil::ExpansionFileManager::Instance();
    manager.AddDelegate(std::make_shared<AvailableListener>(*this));
    manager.Init();
    manager.CheckForExpansionFiles();
}

void ExpansionLoader::OnExpansionFileAvailable(const std::string&)
{
    LoadApk();
}
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::ExpansionLoader, "Game.dll", "Game", "ExpansionLoader", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(LoadApk);
    ORVEX_METHOD(LoadExpansionFile);
    ORVEX_FIELD(useExpansionFile);
}
