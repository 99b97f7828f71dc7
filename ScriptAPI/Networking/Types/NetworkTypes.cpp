#include "ScriptAPI/Networking/Types/NetworkTypes.h"
#include <cstdio>
#include "Platform/Posix/Base64.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine::Networking::Types
{
namespace
{
template <class E> std::string NamedOrDecimal(E value, E invalid)
{
    return value == invalid ? std::string("Invalid") : std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

std::string Hex(uint64_t value, int digits)
{
    char text[24];
    std::snprintf(text, sizeof(text), "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}
} // namespace

std::string EnumText(AppID value)
{
    return NamedOrDecimal(value, AppID::Invalid);
}

std::string EnumText(SourceID value)
{
    return NamedOrDecimal(value, SourceID::Invalid);
}

std::string EnumText(NetworkID value)
{
    return NamedOrDecimal(value, NetworkID::Invalid);
}

std::string EnumText(NodeID value)
{
    return NamedOrDecimal(value, NodeID::Invalid);
}

std::string HexText(AppID value)
{
    return Hex(uint64_t(value), 16);
}

std::string HexText(SourceID value)
{
    return Hex(uint64_t(value), 16);
}

std::string HexText(NetworkID value)
{
    return Hex(uint64_t(value), 16);
}

std::string HexText(NodeID value)
{
    return Hex(uint64_t(value), 4);
}

NetworkAccessToken::NetworkAccessToken() : array(ScriptArray<uint8_t>::New(64)) {}

ScriptString NetworkAccessToken::GetByteString() const
{
    const int32_t length = array.Length();
    const uint8_t* bytes = length > 0 ? &array[0] : nullptr;
    return ScriptString(std::string_view(EncodeBase64(bytes, size_t(length))));
}

void DefineNetworkTypeClasses()
{
    ScriptEnumClassOf<AppID>();
    ScriptEnumClassOf<SourceID>();
    ScriptEnumClassOf<NetworkID>();
    ScriptEnumClassOf<NodeID>();
    NetworkAccessToken::StaticClass();
}

ORVEX_SCRIPT_CLASS(NetworkAccessToken, "OrvexEngine.dll", "OrvexEngine.Networking.Types", "NetworkAccessToken",
                   ScriptingObject, kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_FIELD(array);
    ORVEX_METHOD(GetByteString);
}
} // namespace OrvexEngine::Networking::Types

#define ORVEX_NETWORK_TYPE(name)                                                                             \
    ORVEX_SCRIPT_ENUM(OrvexEngine::Networking::Types::name, "OrvexEngine.dll", "OrvexEngine.Networking.Types", #name)
ORVEX_NETWORK_TYPE(AppID)
ORVEX_NETWORK_TYPE(SourceID)
ORVEX_NETWORK_TYPE(NetworkID)
ORVEX_NETWORK_TYPE(NodeID)
