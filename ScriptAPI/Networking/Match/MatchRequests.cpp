#include "ScriptAPI/Networking/Match/MatchRequests.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"

namespace OrvexEngine::Networking::Match
{
namespace
{
ScriptString Text(const std::string& text)
{
    return ScriptString(std::string_view(text));
}

std::string Flag(bool value)
{
    return value ? "True" : "False";
}

// "NO" only for the empty string: a null password counts as one.
std::string HasPassword(const ScriptString& password)
{
    return !password.IsNull() && password.ByteLength() == 0 ? "NO" : "YES";
}

std::string CountOf(const std::unique_ptr<MatchAttributes>& attributes)
{
    return std::to_string(attributes ? attributes->size() : 0);
}
} // namespace

std::string ScriptTypeFullName(const ScriptingObject& object)
{
    char name[512];
    FormatScriptClassFullName(object.GetScriptingClass(), name, sizeof(name));
    return name;
}

ScriptString Request::ToString() const
{
    return Text("[" + ScriptTypeFullName(*this) + "]-SourceID:0x" + Types::HexText(sourceId) +
                ",AppID:0x" + Types::HexText(appId) + ",domain:" + std::to_string(domain));
}

ScriptString CreateMatchRequest::ToString() const
{
    return Text("[" + std::string(Request::ToString().View()) + "]-name:" + std::string(name.View()) +
                ",size:" + std::to_string(size) + ",advertise:" + Flag(advertise) +
                ",HasPassword:" + HasPassword(password) + ",matchAttributes.Count:" + CountOf(matchAttributes));
}

ScriptString JoinMatchRequest::ToString() const
{
    return Text("[" + std::string(Request::ToString().View()) + "]-networkId:0x" + Types::HexText(networkId) +
                ",HasPassword:" + HasPassword(password));
}

ScriptString DestroyMatchRequest::ToString() const
{
    return Text("[" + std::string(Request::ToString().View()) + "]-networkId:0x" + Types::HexText(networkId));
}

ScriptString DropConnectionRequest::ToString() const
{
    return Text("[" + std::string(Request::ToString().View()) + "]-networkId:0x" + Types::HexText(networkId) +
                ",nodeId:0x" + Types::HexText(nodeId));
}

ScriptString ListMatchRequest::ToString() const
{
    return Text("[" + std::string(Request::ToString().View()) + "]-pageSize:" + std::to_string(pageSize) +
                ",pageNum:" + std::to_string(pageNum) + ",nameFilter:" + std::string(nameFilter.View()) +
                ",matchAttributeFilterLessThan.Count:" + CountOf(matchAttributeFilterLessThan) +
                ", matchAttributeFilterGreaterThan.Count:" + CountOf(matchAttributeFilterGreaterThan));
}

void DefineMatchRequestClasses()
{
    Request::StaticClass();
    CreateMatchRequest::StaticClass();
    JoinMatchRequest::StaticClass();
    DestroyMatchRequest::StaticClass();
    DropConnectionRequest::StaticClass();
    ListMatchRequest::StaticClass();
}

#define ORVEX_MATCH_NAMESPACE "OrvexEngine.Networking.Match"

ORVEX_SCRIPT_CLASS(Request, "OrvexEngine.dll", ORVEX_MATCH_NAMESPACE, "Request", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
    ORVEX_PRIVATE_FIELD(version);
    ORVEX_PRIVATE_FIELD(sourceId);
    ORVEX_PRIVATE_FIELD(appId);
    ORVEX_PRIVATE_FIELD(domain);
    ORVEX_METHOD(get_sourceId);
    ORVEX_METHOD(get_appId);
    ORVEX_METHOD(get_domain);
    ORVEX_METHOD(ToString);
}

ORVEX_SCRIPT_CLASS(CreateMatchRequest, "OrvexEngine.dll", ORVEX_MATCH_NAMESPACE, "CreateMatchRequest", Request,
                   kTypeAttributePublic)
{
    ORVEX_PRIVATE_FIELD(name);
    ORVEX_PRIVATE_FIELD(size);
    ORVEX_PRIVATE_FIELD(advertise);
    ORVEX_PRIVATE_FIELD(password);
    ORVEX_METHOD(get_name);
    ORVEX_METHOD(set_name);
    ORVEX_METHOD(get_size);
    ORVEX_METHOD(set_size);
    ORVEX_METHOD(get_advertise);
    ORVEX_METHOD(set_advertise);
    ORVEX_METHOD(get_password);
    ORVEX_METHOD(set_password);
}

ORVEX_SCRIPT_CLASS(JoinMatchRequest, "OrvexEngine.dll", ORVEX_MATCH_NAMESPACE, "JoinMatchRequest", Request,
                   kTypeAttributePublic)
{
    ORVEX_PRIVATE_FIELD(networkId);
    ORVEX_PRIVATE_FIELD(password);
    ORVEX_METHOD(get_networkId);
    ORVEX_METHOD(set_networkId);
    ORVEX_METHOD(get_password);
    ORVEX_METHOD(set_password);
}

ORVEX_SCRIPT_CLASS(DestroyMatchRequest, "OrvexEngine.dll", ORVEX_MATCH_NAMESPACE, "DestroyMatchRequest", Request,
                   kTypeAttributePublic)
{
    ORVEX_PRIVATE_FIELD(networkId);
    ORVEX_METHOD(get_networkId);
    ORVEX_METHOD(set_networkId);
}

ORVEX_SCRIPT_CLASS(DropConnectionRequest, "OrvexEngine.dll", ORVEX_MATCH_NAMESPACE, "DropConnectionRequest", Request,
                   kTypeAttributePublic)
{
    ORVEX_PRIVATE_FIELD(networkId);
    ORVEX_PRIVATE_FIELD(nodeId);
    ORVEX_METHOD(get_networkId);
    ORVEX_METHOD(set_networkId);
    ORVEX_METHOD(get_nodeId);
    ORVEX_METHOD(set_nodeId);
}

ORVEX_SCRIPT_CLASS(ListMatchRequest, "OrvexEngine.dll", ORVEX_MATCH_NAMESPACE, "ListMatchRequest", Request,
                   kTypeAttributePublic)
{
    ORVEX_PRIVATE_FIELD(pageSize);
    ORVEX_PRIVATE_FIELD(pageNum);
    ORVEX_PRIVATE_FIELD(nameFilter);
    ORVEX_METHOD(get_pageSize);
    ORVEX_METHOD(set_pageSize);
    ORVEX_METHOD(get_pageNum);
    ORVEX_METHOD(set_pageNum);
    ORVEX_METHOD(get_nameFilter);
    ORVEX_METHOD(set_nameFilter);
}
} // namespace OrvexEngine::Networking::Match
