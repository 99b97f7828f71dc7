#include "ScriptAPI/Networking/Utility.h"
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/SystemInfo.h"

namespace OrvexEngine::Networking
{
namespace
{
// FNV-1a over the text's UTF-8 bytes.
int32_t StringHash32(std::string_view text)
{
    uint32_t hash = 2166136261u;
    for (const char c : text)
    {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}
} // namespace

bool Utility::s_useRandomSourceID = false;
int32_t Utility::s_randomSourceComponent = 0;
Types::AppID Utility::s_programAppID = Types::AppID::Invalid;
std::map<Types::NetworkID, Ref<Types::NetworkAccessToken>> Utility::s_dictTokens;

Types::SourceID Utility::GetSourceID()
{
    const std::string text = std::string(SystemInfo::get_deviceUniqueIdentifier().View()) +
                             std::to_string(s_randomSourceComponent);
    return Types::SourceID(static_cast<uint64_t>(static_cast<int64_t>(StringHash32(text))));
}

void Utility::SetAppID(Types::AppID newAppID)
{
    s_programAppID = newAppID;
}

Types::AppID Utility::GetAppID()
{
    return s_programAppID;
}

Ref<Types::NetworkAccessToken> Utility::GetAccessTokenForNetwork(Types::NetworkID netId)
{
    const auto found = s_dictTokens.find(netId);
    if (found != s_dictTokens.end())
        return found->second;
    return NewScriptObject<Types::NetworkAccessToken>();
}

ORVEX_SCRIPT_CLASS(Utility, "OrvexEngine.dll", "OrvexEngine.Networking", "Utility", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeAbstract)
{
    ORVEX_STATIC_FIELD(s_useRandomSourceID);
    ORVEX_STATIC_FIELD(s_randomSourceComponent);
    ORVEX_STATIC_FIELD(s_programAppID);
    ORVEX_METHOD(GetSourceID);
    ORVEX_METHOD(SetAppID);
    ORVEX_METHOD(GetAppID);
    ORVEX_METHOD(GetAccessTokenForNetwork);
}
} // namespace OrvexEngine::Networking
