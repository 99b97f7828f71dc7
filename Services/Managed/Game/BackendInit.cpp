#include "Services/Managed/Game/BackendInit.h"
#include <memory>
#include <optional>
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Platform/Host/HostMainQueue.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Core/BuildSettings.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/DialogManager/DialogManager.h"
#include "Services/Managed/Game/MoreGamesLink.h"

namespace Game
{
MoreGamesLink* MoreGamesLink::current = nullptr;

namespace
{
const char* const kFontLicenseKeys[] = {
    "T_FONT_LICENSE_TITAN_ONE",     "T_FONT_LICENSE_MPLUS_2P_BOLD",  "T_FONT_LICENSE_GARUDA",
    "T_FONT_LICENSE_BM_HANNA",      "T_FONT_LICENSE_AR_PL_UMING_CN", "T_FONT_LICENSE_AR_PL_NEWSUNG",
};
constexpr const char* kLicenseSeparator = "\n \n";

// Dialog buttons reach the game controller while it lives.
class DialogListener : public kvutil::DialogManagerDelegate
{
public:
    explicit DialogListener(GameController& controller)
        : m_Controller(&controller)
    {
    }
    void OnDialogButtonPressed(const std::string& moduleId, int32_t buttonNumber) override
    {
        if (m_Controller)
            m_Controller->OnDialogButtonPressed(ScriptString(moduleId), buttonNumber);
    }

private:
    Ref<GameController> m_Controller;
};

void StartMoreGames(GameController& gameController)
{
    if (MoreGamesLink* moreGames = MoreGamesLink::current)
    {
        moreGames->AddDelegate(gameController);
        moreGames->Init();
    }
}

void ShowMoreGames(GameController& gameController)
{
    if (MoreGamesLink* moreGames = MoreGamesLink::current)
    {
        moreGames->DisplayMoreGames(BackendInit::kMoreGamesModule);
        return;
    }
    // No page to show: the play button answers at the next drain, as a dummy back end does.
    Ref<GameController> controller(&gameController);
    PostToHostMainQueue([controller] {
        if (controller)
            controller->OnPlayButtonClicked(ScriptString(BackendInit::kMoreGamesModule));
    });
}
} // namespace

std::string BackendInit::FontLicenseText()
{
    std::string text;
    for (const char* key : kFontLicenseKeys)
        text += kvutil::Language::Get(key) + kLicenseSeparator;
    return text;
}

void BackendInit::Init(GameController& gameController)
{
    DebugQRT::Log(ScriptValue(ScriptString("BackendInit")));
    if (gameController.GetAnalyticsEnabled())
        kvutil::AnalyticsManager::Instance()->Init();
    StartMoreGames(gameController);

    kvutil::DialogManager& dialogs = *kvutil::DialogManager::Instance();
    dialogs.CreateModule(kRateMeModule, "rateme", kvutil::Platform::ALL);
    if (std::optional<std::string> store = kvinternal::GetBuildSetting(kStoreIdentifierSetting))
        dialogs.SetBackendData(kRateMeModule, "rateme.application.identifier", *store, kvutil::Platform::IOS);
    else
        DebugQRT::LogError(ScriptValue(ScriptString("No store application identifier is set")));
    dialogs.SetBackendData(kInfoDialogModule, "info.custom.text", FontLicenseText());
    dialogs.AddDelegate(std::make_shared<DialogListener>(gameController));
    dialogs.Init();

    ShowMoreGames(gameController);
}
} // namespace Game
