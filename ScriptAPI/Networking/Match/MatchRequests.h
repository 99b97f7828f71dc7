#pragma once
// The requests of the matchmaking service, one class per call: what the caller fills in.
// The client sends them as form fields; ToString is for its log lines.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include "ScriptAPI/Networking/Types/NetworkTypes.h"

namespace OrvexEngine::Networking::Match
{
typedef std::map<std::string, int64_t> MatchAttributes;

class Request : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Request)
public:
    Types::SourceID get_sourceId() const { return sourceId; }
    Types::AppID get_appId() const { return appId; }
    int32_t get_domain() const { return domain; }
    // "[<full type name>]-SourceID:0x…,AppID:0x…,domain:…".
    virtual ScriptString ToString() const;

    int32_t version = 1;
    Types::SourceID sourceId{};
    Types::AppID appId{};
    int32_t domain = 0;

protected:
    Request() = default;
};

class CreateMatchRequest final : public Request
{
    ORVEX_SCRIPT_CLASS_BODY(CreateMatchRequest)
public:
    ScriptString get_name() const { return name; }
    void set_name(const ScriptString& value) { name = value; }
    uint32_t get_size() const { return size; }
    void set_size(uint32_t value) { size = value; }
    bool get_advertise() const { return advertise; }
    void set_advertise(bool value) { advertise = value; }
    ScriptString get_password() const { return password; }
    void set_password(const ScriptString& value) { password = value; }
    ScriptString ToString() const override;

    ScriptString name;
    uint32_t size = 0;
    bool advertise = false;
    ScriptString password;
    // Nothing in this build fills it.
    std::unique_ptr<MatchAttributes> matchAttributes;
};

class JoinMatchRequest final : public Request
{
    ORVEX_SCRIPT_CLASS_BODY(JoinMatchRequest)
public:
    Types::NetworkID get_networkId() const { return networkId; }
    void set_networkId(Types::NetworkID value) { networkId = value; }
    ScriptString get_password() const { return password; }
    void set_password(const ScriptString& value) { password = value; }
    ScriptString ToString() const override;

    Types::NetworkID networkId{};
    ScriptString password;
};

class DestroyMatchRequest final : public Request
{
    ORVEX_SCRIPT_CLASS_BODY(DestroyMatchRequest)
public:
    Types::NetworkID get_networkId() const { return networkId; }
    void set_networkId(Types::NetworkID value) { networkId = value; }
    ScriptString ToString() const override;

    Types::NetworkID networkId{};
};

class DropConnectionRequest final : public Request
{
    ORVEX_SCRIPT_CLASS_BODY(DropConnectionRequest)
public:
    Types::NetworkID get_networkId() const { return networkId; }
    void set_networkId(Types::NetworkID value) { networkId = value; }
    Types::NodeID get_nodeId() const { return nodeId; }
    void set_nodeId(Types::NodeID value) { nodeId = value; }
    ScriptString ToString() const override;

    Types::NetworkID networkId{};
    Types::NodeID nodeId{};
};

class ListMatchRequest final : public Request
{
    ORVEX_SCRIPT_CLASS_BODY(ListMatchRequest)
public:
    int32_t get_pageSize() const { return pageSize; }
    void set_pageSize(int32_t value) { pageSize = value; }
    int32_t get_pageNum() const { return pageNum; }
    void set_pageNum(int32_t value) { pageNum = value; }
    ScriptString get_nameFilter() const { return nameFilter; }
    void set_nameFilter(const ScriptString& value) { nameFilter = value; }
    ScriptString ToString() const override;

    int32_t pageSize = 0;
    int32_t pageNum = 0;
    ScriptString nameFilter;
    // Nothing in this build fills them.
    std::unique_ptr<MatchAttributes> matchAttributeFilterLessThan;
    std::unique_ptr<MatchAttributes> matchAttributeFilterGreaterThan;
};

// The full type name of the object's script class, as the log texts show it.
std::string ScriptTypeFullName(const ScriptingObject& object);

void DefineMatchRequestClasses();
} // namespace OrvexEngine::Networking::Match
