#pragma once
// The typed identifiers of matchmaking (any value may occur; Invalid is the one named) and
// the access token of a network.
#include <cstdint>
#include <string>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine::Networking::Types
{
enum class AppID : uint64_t
{
    Invalid = 18446744073709551615ull,
};

enum class SourceID : uint64_t
{
    Invalid = 18446744073709551615ull,
};

enum class NetworkID : uint64_t
{
    Invalid = 18446744073709551615ull,
};

enum class NodeID : uint16_t
{
    Invalid = 0,
};

// The enumeration's text: "Invalid" for the named value, else the decimal number.
std::string EnumText(AppID value);
std::string EnumText(SourceID value);
std::string EnumText(NetworkID value);
std::string EnumText(NodeID value);
// The "X" format: upper-case hexadecimal of the full width (16 digits, 4 for a node).
std::string HexText(AppID value);
std::string HexText(SourceID value);
std::string HexText(NetworkID value);
std::string HexText(NodeID value);

class NetworkAccessToken final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(NetworkAccessToken)
public:
    // 64 zero bytes.
    NetworkAccessToken();
    // Standard Base64 of the bytes.
    ScriptString GetByteString() const;

    ScriptArray<uint8_t> array;
};

void DefineNetworkTypeClasses();
} // namespace OrvexEngine::Networking::Types

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::Networking::Types::AppID)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::Networking::Types::SourceID)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::Networking::Types::NetworkID)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::Networking::Types::NodeID)
