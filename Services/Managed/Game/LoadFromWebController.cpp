#include "Services/Managed/Game/LoadFromWebController.h"
#include <optional>
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/WWW.h"
#include "Services/Managed/Core/BuildSettings.h"
#include "Services/Managed/Game/InterstitialController.h"
#include "Services/Managed/Game/RemoteContentXml.h"
#include "Services/Managed/Game/VirtualCurrencyController.h"

namespace Game
{
namespace
{
void LogError(const std::string& text)
{
    OrvexEngine::Debug::LogError(ScriptValue(ScriptString(text)));
}

template <class E> void LogException(const std::string& text)
{
    OrvexEngine::Debug::LogException(NewScriptObject<E>(ScriptString(text)));
}

void LogFault(const RemoteContent& content)
{
    if (content.fault && content.fault->find("same key") != std::string::npos)
        LogException<ArgumentException>(*content.fault);
    else
        LogException<FormatException>(content.fault.value_or(std::string()));
}
} // namespace

Ref<LoadFromWebController> LoadFromWebController::instance;
std::vector<int32_t> LoadFromWebController::queryCallUntilInternetAvailable;

std::string LoadFromWebController::ContentXmlUrl(std::string* reason)
{
    const std::optional<std::string> server = kvinternal::GetBuildSetting("content.server");
    const std::optional<std::string> plain = kvinternal::GetBuildSetting("content.allow.http");
    std::string base = server.value_or(std::string());
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    const bool https = base.rfind("https://", 0) == 0;
    const bool http = base.rfind("http://", 0) == 0 && plain && *plain == "true";
    if (!https && !http)
    {
        if (reason != nullptr)
            *reason = server ? "the content server is not an https address" : "no content server is set";
        return std::string();
    }
    return base + kContentXmlPath;
}

void LoadFromWebController::Init()
{
    if (instance)
        return;
    instance = Ref<LoadFromWebController>(this);
    queryCallUntilInternetAvailable.clear();
    StartCoroutine(ScriptString("CheckQuery"));
}

void LoadFromWebController::StartLoadInformationFromWeb(int32_t callType)
{
    queryCallUntilInternetAvailable.push_back(callType);
}

void LoadFromWebController::Update()
{
    if (!queryCallUntilInternetAvailable.empty())
        connectionCheck_timeTaken += OrvexEngine::Time::get_deltaTime();
}

ScriptCoroutine LoadFromWebController::CheckQuery()
{
    for (;;)
    {
        if (!queryCallUntilInternetAvailable.empty())
        {
            connectionCheck_thereIsConnection = true;
            const std::vector<int32_t> calls = std::move(queryCallUntilInternetAvailable);
            queryCallUntilInternetAvailable.clear();
            for (int32_t call : calls)
                if (call == DownloadableContent)
                {
                    std::string reason;
                    const std::string url = ContentXmlUrl(&reason);
                    // A build without a content server has nothing to download: the built-in
                    // values stay, which is no error; a server of the wrong scheme is one.
                    if (url.empty() && !kvinternal::GetBuildSetting("content.server"))
                        OrvexEngine::Debug::Log(
                            ScriptValue(ScriptString("No content server is set: the built-in content values stay")));
                    else if (url.empty())
                        LogError("There was an error downloading the contentXml. Error is: " + reason);
                    else
                        StartCoroutine(ScriptString("DownloadContentFile"), ScriptValue(ScriptString(url)));
                }
        }
        co_yield WaitForSeconds{connectionCheck_resetTime};
    }
}

ScriptCoroutine LoadFromWebController::DownloadContentFile(ScriptString url)
{
    Ref<OrvexEngine::WWW> download = NewScriptObject<OrvexEngine::WWW>(url);
    co_yield Ref<ScriptingObject>(download);
    const ScriptString error = download->get_error();
    if (error.IsNullOrEmpty())
        GetContentFromContentXml(std::string(download->get_text().View()));
    else
        LogError("There was an error downloading the contentXml. Error is: " + std::string(error.View()));
}

void LoadFromWebController::GetContentFromContentXml(const std::string& text)
{
    const RemoteContent content = ReadRemoteContent(text);
    if (content.parseError)
    {
        LogException<SystemException>(*content.parseError);
        return;
    }
    if (!content.hasInterstitialSection)
        return;
    if (content.showAfterLevelValue)
        InterstitialController::showAfterLevelValue = *content.showAfterLevelValue;
    if (!content.interstitialComplete)
    {
        LogFault(content);
        return;
    }
    InterstitialController::SetDownloadedInterstitialValues(content.interstitialWeights);
    if (!content.hasOfferwallSection)
        return;
    if (!content.offerwallComplete)
    {
        LogFault(content);
        return;
    }
    VirtualCurrencyController::SetDownloadedOfferwallValues(content.offerwallWeights);
}

void LoadFromWebController::ResetStatics()
{
    instance = nullptr;
    queryCallUntilInternetAvailable.clear();
}
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::LoadFromWebController, kGameImageName, "", "LoadFromWebController",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
    ORVEX_METHOD(CheckQuery);
    ORVEX_METHOD(DownloadContentFile);
}
