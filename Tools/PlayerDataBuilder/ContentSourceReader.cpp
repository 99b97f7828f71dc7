#include "Tools/PlayerDataBuilder/ContentSourceReader.h"
#include <climits>
#include <cmath>
#include <set>

namespace
{
// Deeper values are refused: no source needs them, and the conversion recurses.
constexpr int kMaxDepth = 64;
} // namespace

ContentSourceReader::ContentSourceReader(const std::string& fileName, std::string& error)
    : m_FileName(fileName), m_Error(error)
{
}

bool ContentSourceReader::Parse(const char* text, size_t size, Json& root)
{
    // Duplicate keys would silently keep only the last value.
    std::vector<std::set<std::string>> keys;
    std::string duplicate;
    const Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start)
            keys.emplace_back();
        else if (event == Json::parse_event_t::object_end && !keys.empty())
            keys.pop_back();
        else if (event == Json::parse_event_t::key && !keys.empty() && parsed.is_string() &&
                 !keys.back().insert(parsed.get<std::string>()).second && duplicate.empty())
            duplicate = parsed.get<std::string>();
        return true;
    };
    try
    {
        root = Json::parse(text, text + size, watch, true, false);
    }
    catch (const Json::exception& exception)
    {
        return Fail("", std::string("malformed JSON: ") + exception.what());
    }
    if (!duplicate.empty())
        return Fail("", "the key \"" + duplicate + "\" appears twice in one object");
    if (!root.is_object())
        return Fail("", "the file holds no JSON object");
    return true;
}

bool ContentSourceReader::Fail(const std::string& where, const std::string& reason)
{
    m_Error = m_FileName + (where.empty() ? "" : ": " + where) + ": " + reason;
    return false;
}

bool ContentSourceReader::Keys(const Json& value, const std::string& where,
                               std::initializer_list<const char*> allowed)
{
    for (auto it = value.begin(); it != value.end(); ++it)
    {
        bool known = false;
        for (const char* key : allowed)
            known = known || it.key() == key;
        if (!known)
            return Fail(where, "unknown key \"" + it.key() + "\"");
    }
    return true;
}

bool ContentSourceReader::String(const Json& object, const char* key, const std::string& where, std::string& out,
                                 bool required)
{
    auto it = object.find(key);
    if (it == object.end())
        return !required || Fail(where, std::string("\"") + key + "\" is missing");
    if (!it->is_string())
        return Fail(where, std::string("\"") + key + "\" is not a string");
    out = it->get<std::string>();
    return true;
}

bool ContentSourceReader::Value(const Json& json, const std::string& where, int depth, ContentValue& out)
{
    if (depth > kMaxDepth)
        return Fail(where, "values nest too deep");
    if (json.is_null())
        out.kind = ContentValue::kNull;
    else if (json.is_boolean())
    {
        out.kind = ContentValue::kBool;
        out.boolean = json.get<bool>();
    }
    else if (json.is_number_integer())
    {
        out.kind = ContentValue::kNumber;
        out.isInteger = true;
        if (json.is_number_unsigned())
        {
            const uint64_t value = json.get<uint64_t>();
            // Beyond int64 only as a floating value.
            out.isInteger = value <= uint64_t(INT64_MAX);
            out.integer = out.isInteger ? int64_t(value) : 0;
            out.number = double(value);
        }
        else
        {
            out.integer = json.get<int64_t>();
            out.number = double(out.integer);
        }
    }
    else if (json.is_number())
    {
        out.kind = ContentValue::kNumber;
        out.number = json.get<double>();
        if (!std::isfinite(out.number))
            return Fail(where, "the number is out of range");
    }
    else if (json.is_string())
    {
        out.kind = ContentValue::kString;
        out.text = json.get<std::string>();
    }
    else if (json.is_array())
    {
        out.kind = ContentValue::kArray;
        out.items.resize(json.size());
        for (size_t i = 0; i < json.size(); ++i)
            if (!Value(json[i], where + "[" + std::to_string(i) + "]", depth + 1, out.items[i]))
                return false;
    }
    else if (json.contains("asset"))
    {
        out.kind = ContentValue::kAsset;
        if (!Keys(json, where, {"asset"}) || !String(json, "asset", where, out.text, true))
            return false;
    }
    else if (json.contains("prefabAsset"))
    {
        out.kind = ContentValue::kPrefabAsset;
        if (!Keys(json, where, {"prefabAsset"}) || !String(json, "prefabAsset", where, out.text, true))
            return false;
    }
    else if (json.contains("sound"))
    {
        out.kind = ContentValue::kSound;
        if (!Keys(json, where, {"sound"}) || !String(json, "sound", where, out.text, true))
            return false;
    }
    else if (json.contains("pageSprite"))
    {
        out.kind = ContentValue::kPageSprite;
        if (!Keys(json, where, {"pageSprite"}) || !String(json, "pageSprite", where, out.text, true))
            return false;
        const size_t slash = out.text.rfind('/');
        if (slash == std::string::npos || slash == 0 || slash + 1 == out.text.size())
            return Fail(where, "a page sprite is named \"page/key\"");
    }
    else if (json.contains("ref"))
    {
        out.kind = ContentValue::kReference;
        if (!Keys(json, where, {"ref", "component"}) || !String(json, "ref", where, out.text, true) ||
            !String(json, "component", where, out.component, false))
            return false;
    }
    else
    {
        out.kind = ContentValue::kObject;
        for (auto it = json.begin(); it != json.end(); ++it)
        {
            out.members.push_back(ContentMember{it.key(), ContentValue()});
            if (!Value(it.value(), where + "." + it.key(), depth + 1, out.members.back().value))
                return false;
        }
    }
    return true;
}

bool ContentSourceReader::Component(const Json& json, const std::string& where, ContentComponent& out)
{
    out.where = where;
    if (!json.is_object())
        return Fail(where, "a component is not an object");
    if (!Keys(json, where, {"class", "script", "fields"}) || !String(json, "class", where, out.className, false) ||
        !String(json, "script", where, out.script, false))
        return false;
    if (out.className.empty() == out.script.empty())
        return Fail(where, "a component names either a \"class\" or a \"script\"");
    if (!out.script.empty())
        out.className = "MonoBehaviour";
    auto fields = json.find("fields");
    if (fields == json.end())
        return true;
    if (!fields->is_object())
        return Fail(where, "\"fields\" is not an object");
    for (auto it = fields->begin(); it != fields->end(); ++it)
    {
        out.fields.emplace_back(it.key(), ContentValue());
        if (!Value(it.value(), where + ".fields." + it.key(), 1, out.fields.back().second))
            return false;
    }
    return true;
}

bool ContentSourceReader::Object(const Json& json, const std::string& where, int depth, ContentObject& out)
{
    out.where = where;
    if (depth > kMaxDepth)
        return Fail(where, "objects nest too deep");
    if (!json.is_object())
        return Fail(where, "an object is not a JSON object");
    if (!Keys(json, where, {"name", "tag", "layer", "active", "prefab", "components", "children"}) ||
        !String(json, "prefab", where, out.prefab, false) ||
        !String(json, "name", where, out.name, out.prefab.empty()) || !String(json, "tag", where, out.tag, false))
        return false;
    if (out.name.empty() && out.prefab.empty())
        return Fail(where, "an object needs a name");
    if (auto layer = json.find("layer"); layer != json.end())
    {
        if (layer->is_string())
            out.layer = layer->get<std::string>();
        else if (layer->is_number_integer() && layer->get<int64_t>() >= 0 && layer->get<int64_t>() < 32)
            out.layerIndex = int(layer->get<int64_t>());
        else
            return Fail(where, "\"layer\" is neither a layer name nor a number from 0 to 31");
    }
    if (auto active = json.find("active"); active != json.end())
    {
        if (!active->is_boolean())
            return Fail(where, "\"active\" is not true or false");
        out.active = active->get<bool>();
        out.hasActive = true;
    }
    if (auto components = json.find("components"); components != json.end())
    {
        if (!components->is_array())
            return Fail(where, "\"components\" is not an array");
        out.components.resize(components->size());
        for (size_t i = 0; i < components->size(); ++i)
            if (!Component((*components)[i], where + ".components[" + std::to_string(i) + "]", out.components[i]))
                return false;
    }
    if (auto children = json.find("children"); children != json.end())
    {
        if (!children->is_array())
            return Fail(where, "\"children\" is not an array");
        out.children.resize(children->size());
        for (size_t i = 0; i < children->size(); ++i)
            if (!Object((*children)[i], where + ".children[" + std::to_string(i) + "]", depth + 1, out.children[i]))
                return false;
    }
    return true;
}
