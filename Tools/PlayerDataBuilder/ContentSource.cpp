#include "Tools/PlayerDataBuilder/ContentSource.h"
#include <climits>
#include <fstream>
#include <set>
#include <sstream>
#include "Tools/PlayerDataBuilder/ContentSourceReader.h"

namespace
{
typedef ContentSourceReader::Json Json;
} // namespace

bool ReadContentObjectFile(const char* text, size_t size, const std::string& fileName, bool prefab,
                           ContentObjectFile& file, std::string& error)
{
    ContentSourceReader reader(fileName, error);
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
    ContentSourceReader reader(fileName, error);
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
    ContentSourceReader reader(fileName, error);
    Json json;
    return reader.Parse(text, size, json) && reader.Value(json, "", 0, root);
}

bool ReadContentAssetFile(const char* text, size_t size, const std::string& fileName, ContentAsset& asset,
                          std::string& error)
{
    ContentSourceReader reader(fileName, error);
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
    if (!material.is_object() || !reader.Keys(material, "material", {"shader", "texture", "fields"}) ||
        !reader.String(material, "shader", "material", asset.shader, true) ||
        !reader.String(material, "texture", "material", asset.texture, false))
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
