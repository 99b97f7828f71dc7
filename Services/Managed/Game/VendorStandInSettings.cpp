#include "Services/Managed/Game/VendorStandInSettings.h"
#include <optional>
#include <string>
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/Vendors/RewardedVideo/RewardedVideoAgent.h"
#include "ScriptAPI/Debug.h"
#include "Services/Managed/Core/BuildSettings.h"

namespace Game
{
void ApplyVendorStandInSettings()
{
    const char* const key = "rewardedvideo.offerwall.init";
    const std::optional<std::string> answer = kvinternal::GetBuildSetting(key);
    if (!answer)
        return;
    RewardedVideoAgent& agent = RewardedVideoAgent::SharedInstance();
    if (*answer == "success")
        agent.SetOfferWallInitAnswer(RewardedVideoAgent::InitAnswer::Success);
    else if (*answer == "failure")
        agent.SetOfferWallInitAnswer(RewardedVideoAgent::InitAnswer::Failure);
    else
        OrvexEngine::Debug::LogWarning(ScriptValue(ScriptString(
            std::string("The service setting ") + key + " is neither \"success\" nor \"failure\": it is ignored")));
}
} // namespace Game
