#include "Tools/PlayerDataBuilder/LevelDescription.h"
#include <cmath>
#include <initializer_list>
#include <set>
#include "Tools/PlayerDataBuilder/ContentSourceReader.h"

namespace
{
typedef ContentSourceReader::Json Json;

// The prefabs the frame places, and where a description changes them instead.
struct FramePrefab
{
    const char* prefab;
    const char* instead;
};

const FramePrefab kFramePrefabs[] = {
    {"LevelBorder", ""},
    {"Ground", ""},
    {"Footballer", " (more footballers go in \"footballers\")"},
    {"Ball", " (its start is \"ball\")"},
    {"Goal", ""},
    {"FootballerAimPad", ""},
    {"LevelController", ""},
    {"LevelCamera", ""},
    {"GUICamera", ""},
    {"LevelUI", ""},
    {"LevelSky", ""},
    {"Keeper", " (\"keeper\": false leaves it out)"},
    {"EnemyOutIndicator", ""},
    {"Tutorial", " (its scripts go in \"tutorials\")"},
    {"TutorialFinger", ""},
    {"TutorialFingerGamepad", ""},
};

// A place or scale: [x, y], two finite numbers.
bool ReadPoint(ContentSourceReader& reader, const Json& value, const std::string& where, const char* what,
               LevelPoint& out)
{
    const bool numbers = value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
    if (numbers)
    {
        out.x = value[0].get<double>();
        out.y = value[1].get<double>();
    }
    if (!numbers || !std::isfinite(out.x) || !std::isfinite(out.y))
        return reader.Fail(where, std::string("a ") + what + " is [x, y]: two numbers");
    return true;
}

bool ReadPiece(ContentSourceReader& reader, const Json& json, const std::string& where, LevelPiece& piece)
{
    piece.where = where;
    if (!json.is_object())
        return reader.Fail(where, "a piece is an object of \"prefab\" and \"place\"");
    if (!reader.Keys(json, where, {"prefab", "name", "place", "scale", "scripts"}) ||
        !reader.String(json, "prefab", where, piece.prefab, true) ||
        !reader.String(json, "name", where, piece.name, false))
        return false;
    if (!IsContentRelativePath(piece.prefab))
        return reader.Fail(where + ".prefab", "the prefab name \"" + piece.prefab + "\" leaves the prefab folder");
    for (const FramePrefab& frame : kFramePrefabs)
        if (piece.prefab == frame.prefab)
            return reader.Fail(where + ".prefab", "the frame places the " + piece.prefab + " itself" + frame.instead);
    if (json.contains("name") && piece.name.empty())
        return reader.Fail(where + ".name", "a piece's name is not empty");
    auto place = json.find("place");
    if (place == json.end())
        return reader.Fail(where, "\"place\" is missing");
    if (!ReadPoint(reader, *place, where + ".place", "place", piece.place))
        return false;
    if (auto scale = json.find("scale"); scale != json.end())
    {
        piece.hasScale = true;
        if (!ReadPoint(reader, *scale, where + ".scale", "scale", piece.scale))
            return false;
        if (piece.scale.x == 0.0 || piece.scale.y == 0.0)
            return reader.Fail(where + ".scale", "a scale of 0 leaves nothing of the piece");
    }
    auto scripts = json.find("scripts");
    if (scripts == json.end())
        return true;
    if (!scripts->is_object())
        return reader.Fail(where + ".scripts", "the scripts are an object of script classes and their fields");
    for (auto it = scripts->begin(); it != scripts->end(); ++it)
    {
        const std::string at = where + ".scripts." + it.key();
        if (it.key().empty())
            return reader.Fail(where + ".scripts", "a script class has a name");
        if (!it.value().is_object())
            return reader.Fail(at, "a script's fields are an object of field names and values");
        piece.scripts.emplace_back();
        if (!reader.Component(Json{{"script", it.key()}, {"fields", it.value()}}, at, piece.scripts.back()))
            return false;
    }
    return true;
}

ContentValue Number(double value)
{
    ContentValue number;
    number.kind = ContentValue::kNumber;
    number.number = value;
    return number;
}

ContentValue Whole(int64_t value)
{
    ContentValue number = Number(double(value));
    number.isInteger = true;
    number.integer = value;
    return number;
}

ContentValue Numbers(std::initializer_list<double> values)
{
    ContentValue array;
    array.kind = ContentValue::kArray;
    for (double value : values)
        array.items.push_back(Number(value));
    return array;
}

ContentValue Named(ContentValue::Kind kind, const std::string& name)
{
    ContentValue value;
    value.kind = kind;
    value.text = name;
    return value;
}

ContentComponent Placed(const std::string& where, const LevelPoint& place, double z = 0.0)
{
    ContentComponent transform;
    transform.className = "Transform";
    transform.where = where;
    transform.fields.emplace_back("m_LocalPosition", Numbers({place.x, place.y, z}));
    return transform;
}

ContentComponent Script(const std::string& script, const std::string& where, ContentFields fields = {})
{
    ContentComponent component;
    component.className = "MonoBehaviour";
    component.script = script;
    component.where = where;
    component.fields = std::move(fields);
    return component;
}

ContentObject Instance(const std::string& prefab, const std::string& where, std::vector<ContentComponent> components = {},
                       const std::string& name = std::string())
{
    ContentObject object;
    object.prefab = prefab;
    object.name = name;
    object.where = where;
    object.components = std::move(components);
    return object;
}

// A border piece: a level side's wall, stretched along it.
ContentObject Border(const char* name, const LevelPoint& place, double width, double height)
{
    ContentComponent transform = Placed("frame", place);
    transform.fields.emplace_back("m_LocalScale", Numbers({width, height, 1.0}));
    return Instance("LevelBorder", "frame", {transform}, name);
}

// A bar of the goal's frame: drawn with its sprite, solid, on the walls' layer.
ContentObject GoalBar(const char* name, const LevelPoint& place, double length, double thickness, double angle)
{
    ContentObject bar;
    bar.name = name;
    bar.layer = "Wall";
    bar.where = "frame";
    ContentComponent transform = Placed("frame", place);
    if (angle != 0.0)
        transform.fields.emplace_back("m_LocalRotation", Numbers({0.0, 0.0, std::sin(angle / 2.0), std::cos(angle / 2.0)}));
    transform.fields.emplace_back("m_LocalScale", Numbers({length, thickness, 1.0}));
    ContentComponent renderer;
    renderer.className = "SpriteRenderer";
    renderer.where = "frame";
    ContentValue materials;
    materials.kind = ContentValue::kArray;
    materials.items.push_back(Named(ContentValue::kAsset, "SpriteDefault"));
    renderer.fields = {{"m_Sprite", Named(ContentValue::kAsset, "GoalFrame")}, {"m_Materials", materials}};
    ContentComponent collider;
    collider.className = "BoxCollider2D";
    collider.where = "frame";
    collider.fields = {{"m_Size", Numbers({1.0, 1.0})}};
    bar.components = {transform, renderer, collider};
    return bar;
}

// The bar over the goal mouth the ball bounces off.
ContentObject Crossbar() { return GoalBar("Crossbar", {15.54, 3.35}, 3.5, 0.3, 0.0); }

// A slope over the goal's top, from the bar's top at the front up to the back: a ball that
// lands up there rolls off the front, back into play, rather than resting where no footballer
// can reach it while the keeper guards the goal.
ContentObject GoalRoof()
{
    constexpr double kLength = 3.0, kRise = 0.4, kThickness = 0.15;
    return GoalBar("GoalRoof", {15.29, 3.5 + kRise / 2.0 - kThickness / 2.0}, kLength, kThickness,
                   std::atan2(kRise, kLength));
}

// The input's object: GUI buttons on layer 5, the gamepad's stick read linearly.
ContentObject InputController()
{
    ContentValue curve;
    curve.kind = ContentValue::kArray;
    for (int64_t key : {0, 1})
    {
        ContentValue point;
        point.kind = ContentValue::kArray;
        point.items = {Whole(key), Whole(key), Whole(1), Whole(1)};
        curve.items.push_back(point);
    }
    ContentValue smoothing;
    smoothing.kind = ContentValue::kObject;
    smoothing.members.push_back(ContentMember{"m_Curve", curve});
    ContentObject input;
    input.name = "InputController";
    input.where = "frame";
    input.components = {Script("InputController", "frame",
                               {{"guiButtonsLayerMasks", Whole(32)}, {"gamepadSmoothCurve", smoothing}})};
    return input;
}
} // namespace

bool IsLevelFramePrefab(const std::string& prefab)
{
    for (const FramePrefab& frame : kFramePrefabs)
        if (prefab == frame.prefab)
            return true;
    return false;
}

bool ReadLevelDescription(const char* text, size_t size, const std::string& fileName, LevelDescription& level,
                          std::string& error)
{
    ContentSourceReader reader(fileName, error);
    Json root;
    if (!reader.Parse(text, size, root) ||
        !reader.Keys(root, "", {"comment", "keeper", "footballer", "ball", "footballers", "levelHeight", "tutorials",
                                "pieces"}))
        return false;
    level = LevelDescription();
    if (!reader.String(root, "comment", "", level.comment, false))
        return false;
    if (auto keeper = root.find("keeper"); keeper != root.end())
    {
        if (!keeper->is_boolean())
            return reader.Fail("keeper", "\"keeper\" is true or false");
        level.keeper = keeper->get<bool>();
    }
    for (const auto& [key, point] : {std::pair{"footballer", &level.footballer}, std::pair{"ball", &level.ball}})
        if (auto given = root.find(key); given != root.end() && !ReadPoint(reader, *given, key, "place", *point))
            return false;
    if (auto footballers = root.find("footballers"); footballers != root.end())
    {
        if (!footballers->is_array())
            return reader.Fail("footballers", "the further footballers are an array of places");
        level.footballers.resize(footballers->size());
        for (size_t i = 0; i < footballers->size(); ++i)
            if (!ReadPoint(reader, (*footballers)[i], "footballers[" + std::to_string(i) + "]", "place",
                           level.footballers[i]))
                return false;
    }
    if (auto height = root.find("levelHeight"); height != root.end())
    {
        if (!height->is_number() || !std::isfinite(height->get<double>()) || height->get<double>() <= 0.0)
            return reader.Fail("levelHeight", "the level's height is a number above 0");
        level.levelHeight = height->get<double>();
    }
    if (auto tutorials = root.find("tutorials"); tutorials != root.end())
    {
        if (!tutorials->is_array())
            return reader.Fail("tutorials", "the tutorials are an array of script classes");
        std::set<std::string> seen;
        for (size_t i = 0; i < tutorials->size(); ++i)
        {
            const Json& tutorial = (*tutorials)[i];
            const std::string where = "tutorials[" + std::to_string(i) + "]";
            if (!tutorial.is_string() || tutorial.get<std::string>().empty())
                return reader.Fail(where, "a tutorial is the name of its script class");
            if (!seen.insert(tutorial.get<std::string>()).second)
                return reader.Fail(where, "the tutorial " + tutorial.get<std::string>() + " is listed twice");
            level.tutorials.push_back(tutorial.get<std::string>());
        }
    }
    auto pieces = root.find("pieces");
    if (pieces == root.end() || !pieces->is_array())
        return reader.Fail("", "\"pieces\" is missing or not an array");
    level.pieces.resize(pieces->size());
    for (size_t i = 0; i < pieces->size(); ++i)
        if (!ReadPiece(reader, (*pieces)[i], "pieces[" + std::to_string(i) + "]", level.pieces[i]))
            return false;
    return true;
}

void MakeLevelScene(const LevelDescription& level, ContentObjectFile& scene)
{
    std::vector<ContentObject>& objects = scene.objects;
    objects.clear();
    objects.push_back(Border("LeftLevelBorder", {-0.5, 5.0}, 1.0, 12.0));
    objects.push_back(Border("RightLevelBorder", {17.28, 5.0}, 1.0, 12.0));
    objects.push_back(Border("TopLevelBorder", {8.39, 10.5}, 20.0, 1.0));
    objects.push_back(Border("BottomLevelBorder", {8.39, -0.5}, 20.0, 1.0));
    objects.push_back(Instance("Ground", "frame", {Placed("frame", {8.39, -0.5})}));
    objects.push_back(Instance("Footballer", "footballer", {Placed("footballer", level.footballer)}));
    for (size_t i = 0; i < level.footballers.size(); ++i)
    {
        const std::string where = "footballers[" + std::to_string(i) + "]";
        objects.push_back(Instance("Footballer", where, {Placed(where, level.footballers[i])}));
    }
    objects.push_back(Instance("Ball", "ball", {Placed("ball", level.ball)}));
    objects.push_back(Instance("Goal", "frame", {Placed("frame", {15.5, 1.0})}));
    objects.push_back(InputController());
    objects.push_back(Instance("FootballerAimPad", "frame"));
    objects.push_back(Instance("LevelController", "levelHeight",
                               {Script("LevelController", "levelHeight", {{"levelHeight", Number(level.levelHeight)}})}));
    objects.push_back(Instance("LevelCamera", "frame", {Placed("frame", {8.39, 4.5}, -10.0)}));
    objects.push_back(Instance("GUICamera", "frame"));
    ContentObject ui = Instance("LevelUI", "frame");
    if (!level.tutorials.empty())
    {
        // The tutorial's popup, which the in-game menu opens from the prefab.
        ContentObject menu;
        menu.name = "./IngameMenuController";
        menu.where = "tutorials";
        menu.components = {Script("IngameMenuController", "tutorials",
                                  {{"popupTutorialPrefab", Named(ContentValue::kPrefabAsset, "TutorialPopup")}})};
        ui.children.push_back(menu);
    }
    objects.push_back(ui);
    objects.push_back(Instance("LevelSky", "frame"));
    if (level.keeper)
    {
        objects.push_back(Instance("Keeper", "keeper", {Placed("keeper", {14.3, 0.0})}));
        objects.push_back(Crossbar());
        objects.push_back(GoalRoof());
        objects.push_back(Instance("EnemyOutIndicator", "keeper"));
    }
    for (const LevelPiece& piece : level.pieces)
    {
        ContentComponent transform = Placed(piece.where + ".place", piece.place);
        if (piece.hasScale)
            transform.fields.emplace_back("m_LocalScale", Numbers({piece.scale.x, piece.scale.y, 1.0}));
        std::vector<ContentComponent> components = {transform};
        components.insert(components.end(), piece.scripts.begin(), piece.scripts.end());
        objects.push_back(Instance(piece.prefab, piece.where, components, piece.name));
    }
    if (!level.tutorials.empty())
    {
        std::vector<ContentComponent> scripts;
        for (size_t i = 0; i < level.tutorials.size(); ++i)
            scripts.push_back(Script(level.tutorials[i], "tutorials[" + std::to_string(i) + "]"));
        objects.push_back(Instance("Tutorial", "tutorials", scripts));
        objects.push_back(Instance("TutorialFinger", "tutorials"));
        objects.push_back(Instance("TutorialFingerGamepad", "tutorials"));
    }
}
