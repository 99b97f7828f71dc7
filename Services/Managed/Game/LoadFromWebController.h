#pragma once
// The remote content loader: at every start it downloads the small content file from the
// content server and hands its values to the interstitial and virtual-currency controllers.
// Calls are queued by type and served by a coroutine every few seconds of game time.
#include <cstdint>
#include <string>
#include <vector>
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class WWW;
}

namespace Game
{
class LoadFromWebController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LoadFromWebController)
public:
    enum CallType : int32_t
    {
        DownloadableContent = 0,
    };
    static constexpr const char* kContentXmlPath = "/soccer/ios/qrt_downloadableContent2.xml";

    static Ref<LoadFromWebController> instance;
    static std::vector<int32_t> queryCallUntilInternetAvailable;

    // The content file's address: the build setting "content.server" (https; plain http
    // only with "content.allow.http" set to true) followed by the fixed path. Empty, with the
    // reason, when the setting is missing or not allowed.
    static std::string ContentXmlUrl(std::string* reason = nullptr);

    void Init();
    static void StartLoadInformationFromWeb(int32_t callType);
    void Update();
    ScriptCoroutine CheckQuery();
    ScriptCoroutine DownloadContentFile(ScriptString url);
    // Parses and applies a downloaded file.
    void GetContentFromContentXml(const std::string& text);
    static void ResetStatics();

    bool connectionCheck_thereIsConnection = false;
    float connectionCheck_timeTaken = 0.0f;
    float connectionCheck_maxTime = 2.0f;
    float connectionCheck_resetTime = 3.0f;
};
} // namespace Game
