#include "Tools/PlayerDataBuilder/ContentSource.h"
#include <climits>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <nlohmann/json.hpp>

namespace
{
typedef nlohmann::ordered_json Json;

// Deeper values are refused: no source needs them, and the conversion recurses.
constexpr int kMaxDepth = 64;

class SourceReader
{
public:
    SourceReader(const std::string& fileName, std::string& error) : m_FileName(fileName), m_Error(error) {}

    bool Parse(const char* text, size_t size, Json& root)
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

    bool Fail(const std::string& where, const std::string& reason)
    {
        m_Error = m_FileName + (where.empty() ? "" : ": " + where) + ": " + reason;
        return false;
    }

    bool Keys(const Json& value, const std::string& where, std::initializer_list<const char*> allowed)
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

    bool String(const Json& object, const char* key, const std::string& where, std::string& out, bool required)
    {
        auto it = object.find(key);
        if (it == object.end())
            return !required || Fail(where, std::string("\"") + key + "\" is missing");
        if (!it->is_string())
            return Fail(where, std::string("\"") + key + "\" is not a string");
        out = it->get<std::string>();
        return true;
    }

    bool Value(const Json& json, const std::string& where, int depth, ContentValue& out)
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

    bool Component(const Json& json, const std::string& where, ContentComponent& out)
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

    bool Object(const Json& json, const std::string& where, int depth, ContentObject& out)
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

private:
    const std::string& m_FileName;
    std::string& m_Error;
};
} // namespace

bool ReadContentObjectFile(const char* text, size_t size, const std::string& fileName, bool prefab,
                           ContentObjectFile& file, std::string& error)
{
    SourceReader reader(fileName, error);
    Json root;
    if (!reader.Parse(text, size, root))
        return false;
    file.objects.clear();
    if (prefab)
    {
        if (!reader.Keys(root, "", {"prefab"}))
            return false;
        auto object = root.find("prefab");
        if (object == root.end())
            return reader.Fail("", "\"prefab\" is missing");
        file.objects.resize(1);
        return reader.Object(*object, "prefab", 0, file.objects[0]) &&
               (file.objects[0].prefab.empty() || reader.Fail("prefab", "a prefab's root is no prefab instance"));
    }
    if (!reader.Keys(root, "", {"objects"}))
        return false;
    auto objects = root.find("objects");
    if (objects == root.end() || !objects->is_array())
        return reader.Fail("", "\"objects\" is missing or not an array");
    file.objects.resize(objects->size());
    for (size_t i = 0; i < objects->size(); ++i)
        if (!reader.Object((*objects)[i], "objects[" + std::to_string(i) + "]", 0, file.objects[i]))
            return false;
    return true;
}

bool ReadContentBuildList(const char* text, size_t size, const std::string& fileName, ContentBuildList& list,
                          std::string& error)
{
    SourceReader reader(fileName, error);
    Json root;
    if (!reader.Parse(text, size, root) || !reader.Keys(root, "", {"scenes", "managers", "executionOrder"}))
        return false;
    list = ContentBuildList();
    auto scenes = root.find("scenes");
    if (scenes == root.end() || !scenes->is_array() || scenes->empty())
        return reader.Fail("", "\"scenes\" is missing or not a non-empty array");
    std::set<std::string> seen;
    for (size_t i = 0; i < scenes->size(); ++i)
    {
        const std::string where = "scenes[" + std::to_string(i) + "]";
        const Json& scene = (*scenes)[i];
        if (!scene.is_string() || scene.get<std::string>().empty())
            return reader.Fail(where, "a scene is not a non-empty string");
        const std::string name = scene.get<std::string>();
        if (name.find_first_of("/\\") != std::string::npos || name[0] == '.')
            return reader.Fail(where, "a scene name names no folder");
        if (!seen.insert(name).second)
            return reader.Fail(where, "the scene " + name + " is listed twice");
        list.scenes.push_back(name);
    }
    if (auto order = root.find("executionOrder"); order != root.end())
    {
        if (!order->is_object())
            return reader.Fail("executionOrder", "the execution order is an object of script classes and numbers");
        for (auto it = order->begin(); it != order->end(); ++it)
        {
            const Json& value = it.value();
            if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX)
                return reader.Fail("executionOrder." + it.key(), "an execution order is a whole number");
            list.executionOrder.emplace_back(it.key(), int(value.get<int64_t>()));
        }
    }
    auto managers = root.find("managers");
    if (managers == root.end())
        return true;
    if (!managers->is_array())
        return reader.Fail("", "\"managers\" is not an array");
    list.managers.resize(managers->size());
    for (size_t i = 0; i < managers->size(); ++i)
    {
        ContentComponent& manager = list.managers[i];
        const std::string where = "managers[" + std::to_string(i) + "]";
        if (!reader.Component((*managers)[i], where, manager))
            return false;
        if (!manager.script.empty())
            return reader.Fail(where, "a manager is no script component");
    }
    return true;
}

bool IsContentRelativePath(const std::string& name)
{
    return !name.empty() && name.find("..") == std::string::npos && name[0] != '/' &&
           name.find('\\') == std::string::npos;
}

bool IsContentSvgPath(const std::string& name)
{
    return IsContentRelativePath(name) && name.size() > 4 && name.compare(name.size() - 4, 4, ".svg") == 0;
}

bool ReadContentValueFile(const char* text, size_t size, const std::string& fileName, ContentValue& root,
                          std::string& error)
{
    SourceReader reader(fileName, error);
    Json json;
    return reader.Parse(text, size, json) && reader.Value(json, "", 0, root);
}

bool ReadContentAssetFile(const char* text, size_t size, const std::string& fileName, ContentAsset& asset,
                          std::string& error)
{
    SourceReader reader(fileName, error);
    Json root;
    if (!reader.Parse(text, size, root) ||
        !reader.Keys(root, "", {"sprite", "material", "physicsMaterial2D", "builtin"}))
        return false;
    if (root.size() != 1)
        return reader.Fail("", "an asset file holds one \"sprite\", one \"material\", one \"physicsMaterial2D\" or one \"builtin\"");
    asset = ContentAsset();
    if (auto builtin = root.find("builtin"); builtin != root.end())
    {
        asset.kind = ContentAsset::kBuiltin;
        if (!builtin->is_object() || !reader.Keys(*builtin, "builtin", {"name", "class"}) ||
            !reader.String(*builtin, "name", "builtin", asset.builtinName, true) ||
            !reader.String(*builtin, "class", "builtin", asset.builtinClass, true))
            return reader.Fail("builtin", "a built-in asset is an object of its \"name\" and \"class\"");
        return true;
    }
    if (auto sprite = root.find("sprite"); sprite != root.end())
    {
        asset.kind = ContentAsset::kSprite;
        if (!sprite->is_object() || !reader.Keys(*sprite, "sprite", {"side", "color", "svg"}))
            return reader.Fail("sprite", "a sprite is an object of \"side\" and \"color\" or \"svg\"");
        if (sprite->contains("svg") && sprite->contains("color"))
            return reader.Fail("sprite", "a sprite is drawn from \"svg\" or filled with \"color\", not both");
        if (auto svg = sprite->find("svg"); svg != sprite->end())
        {
            if (!reader.String(*sprite, "svg", "sprite", asset.svg, true))
                return false;
            if (!IsContentSvgPath(asset.svg))
                return reader.Fail("sprite.svg", "the picture is a \".svg\" file named from the content folder, "
                                                 "without \"..\"");
        }
        if (auto side = sprite->find("side"); side != sprite->end())
        {
            if (!side->is_number_integer() || side->get<int64_t>() < 1 || side->get<int64_t>() > 1024)
                return reader.Fail("sprite.side", "the side is a whole number from 1 to 1024");
            asset.side = int(side->get<int64_t>());
        }
        if (auto color = sprite->find("color"); color != sprite->end())
        {
            if (!color->is_array() || color->size() != 4)
                return reader.Fail("sprite.color", "a colour is four numbers from 0 to 255");
            for (size_t i = 0; i < 4; ++i)
            {
                const Json& channel = (*color)[i];
                if (!channel.is_number_integer() || channel.get<int64_t>() < 0 || channel.get<int64_t>() > 255)
                    return reader.Fail("sprite.color", "a colour is four numbers from 0 to 255");
                asset.color[i] = uint8_t(channel.get<int64_t>());
            }
        }
        return true;
    }
    if (auto physics = root.find("physicsMaterial2D"); physics != root.end())
    {
        asset.kind = ContentAsset::kPhysicsMaterial2D;
        ContentComponent fields;
        const Json component = {{"class", "PhysicsMaterial2D"}, {"fields", *physics}};
        if (!reader.Component(component, "physicsMaterial2D", fields))
            return false;
        asset.fields = std::move(fields.fields);
        return true;
    }
    const Json& material = root["material"];
    asset.kind = ContentAsset::kMaterial;
    if (!material.is_object() || !reader.Keys(material, "material", {"shader", "fields", "mainTexture"}) ||
        !reader.String(material, "shader", "material", asset.shader, true) ||
        !reader.String(material, "mainTexture", "material", asset.mainTexture, false))
        return false;
    ContentComponent fields;
    Json component = Json::object();
    if (auto given = material.find("fields"); given != material.end())
        component["fields"] = *given;
    component["class"] = "Material";
    if (!reader.Component(component, "material", fields))
        return false;
    asset.fields = std::move(fields.fields);
    return true;
}

bool ReadContentText(const std::string& path, std::string& text, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    if (in)
        buffer << in.rdbuf();
    if (!in)
    {
        error = path + ": cannot be read";
        return false;
    }
    text = buffer.str();
    return true;
}

const ContentValue* FindContentMember(const ContentValue& object, const std::string& name)
{
    for (const ContentMember& member : object.members)
        if (member.name == name)
            return &member.value;
    return nullptr;
}
