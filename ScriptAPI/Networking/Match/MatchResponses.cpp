#include "ScriptAPI/Networking/Match/MatchResponses.h"
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine::Networking::Match
{
namespace
{
using nlohmann::json;

ScriptString Text(const std::string& text)
{
    return ScriptString(std::string_view(text));
}

std::string Flag(bool value)
{
    return value ? "True" : "False";
}

const json& Lookup(const char* name, const json& dictJsonObj)
{
    if (dictJsonObj.is_object())
    {
        const auto found = dictJsonObj.find(name);
        if (found != dictJsonObj.end())
            return *found;
    }
    throw FormatException((std::string(name) + " not found in JSON dictionary").c_str());
}

[[noreturn]] void ThrowOverflow(const char* typeName)
{
    throw OverflowException((std::string("Value was either too large or too small for ") + typeName + ".").c_str());
}

std::string_view Trimmed(std::string_view text)
{
    const char* const kSpace = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return std::string_view();
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The class library's general conversion of a value to an integer of [minimum, maximum]:
// numbers (fractions rounded to even), decimal texts, booleans; null is 0.
template <class T> T ConvertToInteger(const json& value, const char* typeName)
{
    const long double minimum = static_cast<long double>(std::numeric_limits<T>::min());
    const long double maximum = static_cast<long double>(std::numeric_limits<T>::max());
    switch (value.type())
    {
    case json::value_t::null:
        return T(0);
    case json::value_t::boolean:
        return T(value.get<bool>() ? 1 : 0);
    case json::value_t::number_integer:
    {
        const int64_t number = value.get<int64_t>();
        if (static_cast<long double>(number) < minimum || static_cast<long double>(number) > maximum)
            ThrowOverflow(typeName);
        return static_cast<T>(number);
    }
    case json::value_t::number_unsigned:
    {
        const uint64_t number = value.get<uint64_t>();
        if (static_cast<long double>(number) > maximum)
            ThrowOverflow(typeName);
        return static_cast<T>(number);
    }
    case json::value_t::number_float:
    {
        const long double number = value.get<double>();
        if (!(number >= minimum - 0.5L && number < maximum + 0.5L))
            ThrowOverflow(typeName);
        const long double rounded = std::nearbyintl(number);
        if (rounded < minimum || rounded > maximum)
            ThrowOverflow(typeName);
        return static_cast<T>(rounded);
    }
    case json::value_t::string:
    {
        std::string_view text = Trimmed(value.get_ref<const std::string&>());
        if (!text.empty() && text[0] == '+')
            text.remove_prefix(1);
        T number{};
        const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), number);
        if (result.ec == std::errc::result_out_of_range)
            ThrowOverflow(typeName);
        if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
            throw FormatException("Input string was not in a correct format.");
        return number;
    }
    default:
        throw InvalidCastException("Object must implement IConvertible.");
    }
}

bool ConvertToBool(const json& value)
{
    switch (value.type())
    {
    case json::value_t::null:
        return false;
    case json::value_t::boolean:
        return value.get<bool>();
    case json::value_t::number_integer:
        return value.get<int64_t>() != 0;
    case json::value_t::number_unsigned:
        return value.get<uint64_t>() != 0;
    case json::value_t::number_float:
        return value.get<double>() != 0.0;
    case json::value_t::string:
    {
        const std::string_view text = Trimmed(value.get_ref<const std::string&>());
        auto equalsIgnoringCase = [text](const char* word) {
            const std::string_view expected(word);
            if (text.size() != expected.size())
                return false;
            for (size_t i = 0; i < text.size(); ++i)
            {
                if (std::tolower(static_cast<unsigned char>(text[i])) != expected[i])
                    return false;
            }
            return true;
        };
        if (equalsIgnoringCase("true"))
            return true;
        if (equalsIgnoringCase("false"))
            return false;
        throw FormatException("String was not recognized as a valid Boolean.");
    }
    default:
        throw InvalidCastException("Object must implement IConvertible.");
    }
}
} // namespace

void ResponseBase::RequireObject(const json& obj)
{
    if (obj.is_null())
        ThrowScriptNullReference();
    if (!obj.is_object())
    {
        const std::string message =
            "While parsing JSON response, found obj is not of type IDictionary<string,object>:" + obj.dump(-1, ' ', false, json::error_handler_t::replace);
        throw FormatException(message.c_str());
    }
}

ScriptString ResponseBase::ToString() const
{
    return Text(ScriptTypeFullName(*this));
}

ScriptString ResponseBase::ParseJSONString(const char* name, const json& dictJsonObj)
{
    const json& value = Lookup(name, dictJsonObj);
    return value.is_string() ? Text(value.get_ref<const std::string&>()) : ScriptString();
}

int32_t ResponseBase::ParseJSONInt32(const char* name, const json& dictJsonObj)
{
    return ConvertToInteger<int32_t>(Lookup(name, dictJsonObj), "an Int32");
}

uint16_t ResponseBase::ParseJSONUInt16(const char* name, const json& dictJsonObj)
{
    return ConvertToInteger<uint16_t>(Lookup(name, dictJsonObj), "a UInt16");
}

uint64_t ResponseBase::ParseJSONUInt64(const char* name, const json& dictJsonObj)
{
    return ConvertToInteger<uint64_t>(Lookup(name, dictJsonObj), "a UInt64");
}

bool ResponseBase::ParseJSONBool(const char* name, const json& dictJsonObj)
{
    return ConvertToBool(Lookup(name, dictJsonObj));
}

template <class M> ScriptList<Ref<M>> ResponseBase::ParseJSONList(const char* name, const json& dictJsonObj)
{
    const json& value = Lookup(name, dictJsonObj);
    if (!value.is_array())
        throw FormatException((std::string(name) + " not found in JSON dictionary").c_str());
    ScriptList<Ref<M>> list = ScriptList<Ref<M>>::New();
    for (const json& element : value)
    {
        if (!element.is_object())
            throw InvalidCastException("Specified cast is not valid.");
        const Ref<M> item = NewScriptObject<M>();
        item->Parse(element);
        list.Add(item);
    }
    return list;
}

void Response::Parse(const json& obj)
{
    if (!obj.is_object())
        return;
    success = ParseJSONBool("success", obj);
    extendedInfo = ParseJSONString("extendedInfo", obj);
    if (!success)
        throw FormatException(("FAILURE Returned from server: " + std::string(extendedInfo.View())).c_str());
}

ScriptString Response::ToString() const
{
    return Text("[" + std::string(ResponseBase::ToString().View()) + "]-success:" + Flag(success) +
                "-extendedInfo:" + std::string(extendedInfo.View()));
}

void MatchConnectionResponse::Parse(const json& obj)
{
    Response::Parse(obj);
    RequireObject(obj);
    address = ParseJSONString("address", obj);
    port = ParseJSONInt32("port", obj);
    networkId = Types::NetworkID(ParseJSONUInt64("networkId", obj));
    accessTokenString = ParseJSONString("accessTokenString", obj);
    nodeId = Types::NodeID(ParseJSONUInt16("nodeId", obj));
    usingRelay = ParseJSONBool("usingRelay", obj);
}

ScriptString MatchConnectionResponse::ToString() const
{
    return Text("[" + std::string(Response::ToString().View()) + "]-address:" + std::string(address.View()) +
                ",port:" + std::to_string(port) + ",networkId:0x" + Types::HexText(networkId) +
                ",nodeId:0x" + Types::HexText(nodeId) + ",usingRelay:" + Flag(usingRelay));
}

void ListMatchResponse::Parse(const json& obj)
{
    Response::Parse(obj);
    RequireObject(obj);
    matches = ParseJSONList<MatchDesc>("matches", obj);
}

ScriptString ListMatchResponse::ToString() const
{
    return Text("[" + std::string(Response::ToString().View()) + "]-matches.Count:" + std::to_string(matches.Count()));
}

void MatchDesc::Parse(const json& obj)
{
    RequireObject(obj);
    networkId = Types::NetworkID(ParseJSONUInt64("networkId", obj));
    name = ParseJSONString("name", obj);
    maxSize = ParseJSONInt32("maxSize", obj);
    currentSize = ParseJSONInt32("currentSize", obj);
    isPrivate = ParseJSONBool("isPrivate", obj);
    directConnectInfos = ParseJSONList<MatchDirectConnectInfo>("directConnectInfos", obj);
}

ScriptString MatchDesc::ToString() const
{
    const size_t attributes = matchAttributes ? matchAttributes->size() : 0;
    return Text("[" + std::string(ResponseBase::ToString().View()) + "]-networkId:0x" + Types::HexText(networkId) +
                ",name:" + std::string(name.View()) + ",averageEloScore:" + std::to_string(averageEloScore) +
                ",maxSize:" + std::to_string(maxSize) + ",currentSize:" + std::to_string(currentSize) +
                ",isPrivate:" + Flag(isPrivate) + ",matchAttributes.Count:" + std::to_string(attributes) +
                ",directConnectInfos.Count:" + std::to_string(directConnectInfos.Count()));
}

void MatchDirectConnectInfo::Parse(const json& obj)
{
    RequireObject(obj);
    nodeId = Types::NodeID(ParseJSONUInt16("nodeId", obj));
    publicAddress = ParseJSONString("publicAddress", obj);
    privateAddress = ParseJSONString("privateAddress", obj);
}

ScriptString MatchDirectConnectInfo::ToString() const
{
    return Text("[" + std::string(ResponseBase::ToString().View()) + "]-nodeId:" + Types::EnumText(nodeId) +
                ",publicAddress:" + std::string(publicAddress.View()) +
                ",privateAddress:" + std::string(privateAddress.View()));
}

void DefineMatchResponseClasses()
{
    IResponse::StaticClass();
    ResponseBase::StaticClass();
    Response::StaticClass();
    BasicResponse::StaticClass();
    CreateMatchResponse::StaticClass();
    JoinMatchResponse::StaticClass();
    ListMatchResponse::StaticClass();
    MatchDesc::StaticClass();
    MatchDirectConnectInfo::StaticClass();
}

#define ORVEX_MATCH_NAMESPACE "OrvexEngine.Networking.Match"

ORVEX_SCRIPT_CLASS(IResponse, "OrvexEngine.dll", ORVEX_MATCH_NAMESPACE, "IResponse", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeInterface | kTypeAttributeAbstract)
{
}

ORVEX_SCRIPT_CLASS(ResponseBase, "OrvexEngine.dll", ORVEX_MATCH_NAMESPACE, "ResponseBase", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
    builder.Interface(IResponse::StaticClass());
    ORVEX_METHOD(ToString);
}

ORVEX_SCRIPT_CLASS(Response, "OrvexEngine.dll", ORVEX_MATCH_NAMESPACE, "Response", ResponseBase,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
    ORVEX_PRIVATE_FIELD(success);
    ORVEX_PRIVATE_FIELD(extendedInfo);
    ORVEX_METHOD(get_success);
    ORVEX_METHOD(get_extendedInfo);
}

ORVEX_SCRIPT_CLASS(BasicResponse, "OrvexEngine.dll", ORVEX_MATCH_NAMESPACE, "BasicResponse", Response,
                   kTypeAttributePublic)
{
}

// The fields of create and join answers are declared in their shared base.
#define ORVEX_CONNECTION_FIELD(name)                                                                         \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")                  \
    builder.Field(#name, static_cast<decltype(ORVEX_BUILDER_TYPE::name) ORVEX_BUILDER_TYPE::*>(&ORVEX_BUILDER_TYPE::name), \
                  offsetof(ORVEX_BUILDER_TYPE, name), kFieldAttributePrivate);                               \
    _Pragma("GCC diagnostic pop")
#define ORVEX_CONNECTION_MEMBERS                                                                             \
    ORVEX_CONNECTION_FIELD(address);                                                                         \
    ORVEX_CONNECTION_FIELD(port);                                                                            \
    ORVEX_CONNECTION_FIELD(networkId);                                                                       \
    ORVEX_CONNECTION_FIELD(accessTokenString);                                                               \
    ORVEX_CONNECTION_FIELD(nodeId);                                                                          \
    ORVEX_CONNECTION_FIELD(usingRelay);                                                                      \
    ORVEX_METHOD(get_address);                                                                               \
    ORVEX_METHOD(get_port);                                                                                  \
    ORVEX_METHOD(get_networkId);                                                                             \
    ORVEX_METHOD(get_accessTokenString);                                                                     \
    ORVEX_METHOD(get_nodeId);                                                                                \
    ORVEX_METHOD(get_usingRelay)

ORVEX_SCRIPT_CLASS(CreateMatchResponse, "OrvexEngine.dll", ORVEX_MATCH_NAMESPACE, "CreateMatchResponse", Response,
                   kTypeAttributePublic)
{
    ORVEX_CONNECTION_MEMBERS;
}

ORVEX_SCRIPT_CLASS(JoinMatchResponse, "OrvexEngine.dll", ORVEX_MATCH_NAMESPACE, "JoinMatchResponse", Response,
                   kTypeAttributePublic)
{
    ORVEX_CONNECTION_MEMBERS;
}

ORVEX_SCRIPT_CLASS(ListMatchResponse, "OrvexEngine.dll", ORVEX_MATCH_NAMESPACE, "ListMatchResponse", Response,
                   kTypeAttributePublic)
{
    ORVEX_PRIVATE_FIELD(matches);
}

ORVEX_SCRIPT_CLASS(MatchDesc, "OrvexEngine.dll", ORVEX_MATCH_NAMESPACE, "MatchDesc", ResponseBase, kTypeAttributePublic)
{
    ORVEX_PRIVATE_FIELD(networkId);
    ORVEX_PRIVATE_FIELD(name);
    ORVEX_PRIVATE_FIELD(averageEloScore);
    ORVEX_PRIVATE_FIELD(maxSize);
    ORVEX_PRIVATE_FIELD(currentSize);
    ORVEX_PRIVATE_FIELD(isPrivate);
    ORVEX_PRIVATE_FIELD(hostNodeId);
    ORVEX_PRIVATE_FIELD(directConnectInfos);
}

ORVEX_SCRIPT_CLASS(MatchDirectConnectInfo, "OrvexEngine.dll", ORVEX_MATCH_NAMESPACE, "MatchDirectConnectInfo",
                   ResponseBase, kTypeAttributePublic)
{
    ORVEX_PRIVATE_FIELD(nodeId);
    ORVEX_PRIVATE_FIELD(publicAddress);
    ORVEX_PRIVATE_FIELD(privateAddress);
}
} // namespace OrvexEngine::Networking::Match
