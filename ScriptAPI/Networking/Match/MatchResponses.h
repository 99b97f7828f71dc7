#pragma once
// The answers of the matchmaking service: each class reads itself from the JSON value the
// service returned, storing every field as soon as it is read, so a failure part-way
// leaves what came before it set. Failures raise: FormatException for a missing key, an
// answer that is not an object or a failure the server reported; InvalidCastException for
// a list element that is not an object; the value conversions' own exceptions.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "ScriptAPI/Networking/Match/MatchRequests.h"

namespace OrvexEngine::Networking::Match
{
class IResponse : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(IResponse)
};

class ResponseBase : public IResponse
{
    ORVEX_SCRIPT_CLASS_BODY(ResponseBase)
public:
    // A null JSON value raises NullReferenceException where an object is required.
    virtual void Parse(const nlohmann::json& obj) = 0;
    // The full type name.
    virtual ScriptString ToString() const;

    // Lookups in a JSON object by key; a missing key raises FormatException
    // "<name> not found in JSON dictionary".
    static ScriptString ParseJSONString(const char* name, const nlohmann::json& dictJsonObj);
    static int32_t ParseJSONInt32(const char* name, const nlohmann::json& dictJsonObj);
    static uint16_t ParseJSONUInt16(const char* name, const nlohmann::json& dictJsonObj);
    static uint64_t ParseJSONUInt64(const char* name, const nlohmann::json& dictJsonObj);
    static bool ParseJSONBool(const char* name, const nlohmann::json& dictJsonObj);
    // One new M per element of the array under the name, each parsed from its element.
    template <class M> static ScriptList<Ref<M>> ParseJSONList(const char* name, const nlohmann::json& dictJsonObj);

protected:
    ResponseBase() = default;
    // Raises FormatException "While parsing JSON response, found obj is not of type
    // IDictionary<string,object>:<text>" unless the value is an object.
    static void RequireObject(const nlohmann::json& obj);
};

class Response : public ResponseBase
{
    ORVEX_SCRIPT_CLASS_BODY(Response)
public:
    bool get_success() const { return success; }
    ScriptString get_extendedInfo() const { return extendedInfo; }
    // Reads "success" and "extendedInfo"; a false success raises FormatException
    // "FAILURE Returned from server: <extendedInfo>".
    void Parse(const nlohmann::json& obj) override;
    ScriptString ToString() const override;

    bool success = false;
    ScriptString extendedInfo;

protected:
    Response() = default;
};

class BasicResponse final : public Response
{
    ORVEX_SCRIPT_CLASS_BODY(BasicResponse)
};

// The answer to create and join requests.
class MatchConnectionResponse : public Response
{
public:
    ScriptString get_address() const { return address; }
    int32_t get_port() const { return port; }
    Types::NetworkID get_networkId() const { return networkId; }
    ScriptString get_accessTokenString() const { return accessTokenString; }
    Types::NodeID get_nodeId() const { return nodeId; }
    bool get_usingRelay() const { return usingRelay; }
    void Parse(const nlohmann::json& obj) override;
    ScriptString ToString() const override;

    ScriptString address;
    int32_t port = 0;
    Types::NetworkID networkId{};
    ScriptString accessTokenString;
    Types::NodeID nodeId{};
    bool usingRelay = false;
};

class CreateMatchResponse final : public MatchConnectionResponse
{
    ORVEX_SCRIPT_CLASS_BODY(CreateMatchResponse)
};

class JoinMatchResponse final : public MatchConnectionResponse
{
    ORVEX_SCRIPT_CLASS_BODY(JoinMatchResponse)
};

class MatchDirectConnectInfo final : public ResponseBase
{
    ORVEX_SCRIPT_CLASS_BODY(MatchDirectConnectInfo)
public:
    void Parse(const nlohmann::json& obj) override;
    ScriptString ToString() const override;

    Types::NodeID nodeId{};
    ScriptString publicAddress;
    ScriptString privateAddress;
};

class MatchDesc final : public ResponseBase
{
    ORVEX_SCRIPT_CLASS_BODY(MatchDesc)
public:
    void Parse(const nlohmann::json& obj) override;
    // Raises NullReferenceException while directConnectInfos is null.
    ScriptString ToString() const override;

    Types::NetworkID networkId{};
    ScriptString name;
    int32_t averageEloScore = 0;
    int32_t maxSize = 0;
    int32_t currentSize = 0;
    bool isPrivate = false;
    std::unique_ptr<MatchAttributes> matchAttributes;
    Types::NodeID hostNodeId{};
    ScriptList<Ref<MatchDirectConnectInfo>> directConnectInfos;
};

class ListMatchResponse final : public Response
{
    ORVEX_SCRIPT_CLASS_BODY(ListMatchResponse)
public:
    void Parse(const nlohmann::json& obj) override;
    // Raises NullReferenceException while matches is null.
    ScriptString ToString() const override;

    ScriptList<Ref<MatchDesc>> matches;
};

void DefineMatchResponseClasses();
} // namespace OrvexEngine::Networking::Match
