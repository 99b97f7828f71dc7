#pragma once
// The identifiers every matchmaking request carries: the application id, this device's
// source id, and the access tokens of networks.
#include <cstdint>
#include <map>
#include "ScriptAPI/Networking/Types/NetworkTypes.h"

namespace OrvexEngine::Networking
{
class Utility final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Utility)
public:
    // The device's unique identifier and the random component, hashed to 32 bits and
    // widened with its sign: one device always gets the same id.
    static Types::SourceID GetSourceID();
    static void SetAppID(Types::AppID newAppID);
    static Types::AppID GetAppID();
    // The stored token, else a new token of 64 zero bytes (not stored).
    static Ref<Types::NetworkAccessToken> GetAccessTokenForNetwork(Types::NetworkID netId);

    static bool s_useRandomSourceID;
    static int32_t s_randomSourceComponent;
    static Types::AppID s_programAppID;
    // Nothing in this build adds to it.
    static std::map<Types::NetworkID, Ref<Types::NetworkAccessToken>> s_dictTokens;
};
} // namespace OrvexEngine::Networking
