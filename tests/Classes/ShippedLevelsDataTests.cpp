// The shipped levels' sources, prefabs expanded as the data builder does: every level holds
// what its components look up (objects by name and tag, children by name, references), and
// together the levels hold every kind of actor.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>
#include "tests/Classes/ShippedDataRun.h"

namespace
{
using shipped::Json;
using shipped::ReadJson;

struct Node
{
    std::string name;
    std::string tag;
    std::string layer;
    std::vector<std::pair<std::string, Json>> components; // "class" or "script" name, fields
    std::vector<std::unique_ptr<Node>> children;
    Node* parent = nullptr;
    Node* context = nullptr; // the prefab root or scene root "./" references start from

    const Json* Component(const std::string& kind) const
    {
        for (const auto& component : components)
            if (component.first == kind)
                return &component.second;
        return nullptr;
    }
    int Count(const std::string& kind) const
    {
        int count = 0;
        for (const auto& component : components)
            count += component.first == kind ? 1 : 0;
        return count;
    }
    const Node* Child(const std::string& childName) const
    {
        for (const auto& child : children)
            if (child->name == childName)
                return child.get();
        return nullptr;
    }
};

// The sources' prefab expansion: an instance's name, tag and layer replace its prefab's, its
// components add to or change the prefab's ones of the same class, its children come after.
class Level
{
public:
    explicit Level(const std::string& scene)
    {
        const Json source = ReadJson(Folder() + "/Scenes/" + scene + ".json");
        for (const Json& object : source["objects"])
            roots.push_back(Expand(object, nullptr, nullptr));
    }

    static std::string Folder() { return shipped::ContentFolder(); }

    static std::unique_ptr<Node> Prefab(const std::string& name)
    {
        return Expand(ReadJson(Folder() + "/Prefabs/" + name + ".json")["prefab"], nullptr, nullptr);
    }

    // Every object of the level, depth first.
    std::vector<const Node*> All() const
    {
        std::vector<const Node*> all;
        for (const auto& root : roots)
            Collect(*root, all);
        return all;
    }

    std::vector<const Node*> Where(const std::function<bool(const Node&)>& matches) const
    {
        std::vector<const Node*> found;
        for (const Node* node : All())
            if (matches(*node))
                found.push_back(node);
        return found;
    }

    std::vector<const Node*> With(const std::string& kind) const
    {
        return Where([&](const Node& node) { return node.Component(kind) != nullptr; });
    }

    std::vector<const Node*> Named(const std::string& name) const
    {
        return Where([&](const Node& node) { return node.name == name; });
    }

    std::vector<const Node*> Tagged(const std::string& tag) const
    {
        return Where([&](const Node& node) { return node.tag == tag; });
    }

    // The object a field's {"ref": path} names from `from`, or null.
    const Node* Resolve(const Node& from, const Json& field) const
    {
        if (!field.is_object() || !field.contains("ref"))
            return nullptr;
        const std::string path = field["ref"].get<std::string>();
        const Node* at = nullptr;
        size_t start = 0;
        if (path == "." || path.rfind("./", 0) == 0)
        {
            at = from.context;
            start = path.size() > 2 ? 2 : path.size();
        }
        while (start < path.size())
        {
            size_t end = path.find('/', start);
            if (end == std::string::npos)
                end = path.size();
            const std::string name = path.substr(start, end - start);
            const Node* next = nullptr;
            if (at == nullptr)
            {
                for (const auto& root : roots)
                    if (root->name == name)
                        next = root.get();
            }
            else
                next = at->Child(name);
            if (next == nullptr)
                return nullptr;
            at = next;
            start = end + 1;
        }
        return at;
    }

    std::vector<std::unique_ptr<Node>> roots;

private:
    static void Collect(const Node& node, std::vector<const Node*>& all)
    {
        all.push_back(&node);
        for (const auto& child : node.children)
            Collect(*child, all);
    }

    static std::unique_ptr<Node> Expand(const Json& source, Node* parent, Node* context)
    {
        std::unique_ptr<Node> node;
        if (source.contains("prefab"))
            node = Prefab(source["prefab"].get<std::string>());
        else
        {
            node = std::make_unique<Node>();
            node->context = context != nullptr ? context : node.get();
        }
        node->parent = parent;
        if (source.contains("name"))
            node->name = source["name"].get<std::string>();
        Apply(*node, source, source.contains("prefab"));
        return node;
    }

    // An instance's (or a change's) child named "./path" changes its prefab's object there.
    static void Apply(Node& node, const Json& source, bool change)
    {
        if (source.contains("tag"))
            node.tag = source["tag"].get<std::string>();
        if (source.contains("layer"))
            node.layer = source["layer"].get<std::string>();
        for (const Json& component : source.value("components", Json::array()))
        {
            const std::string kind = component.value("class", component.value("script", std::string()));
            const Json fields = component.value("fields", Json::object());
            bool merged = false;
            if (change)
                for (auto& existing : node.components)
                    if (existing.first == kind && !merged)
                    {
                        existing.second.update(fields);
                        merged = true;
                    }
            if (!merged)
                node.components.emplace_back(kind, fields);
        }
        for (const Json& child : source.value("children", Json::array()))
        {
            const std::string name = child.value("name", std::string());
            if (change && name.rfind("./", 0) == 0)
            {
                Node* changed = &node;
                std::stringstream names(name.substr(2));
                std::string part;
                while (changed != nullptr && std::getline(names, part, '/'))
                {
                    Node* next = nullptr;
                    for (auto& candidate : changed->children)
                        if (candidate->name == part && next == nullptr)
                            next = candidate.get();
                    changed = next;
                }
                EXPECT_NE(nullptr, changed) << name;
                if (changed != nullptr)
                    Apply(*changed, child, true);
                continue;
            }
            node.children.push_back(Expand(child, &node, node.context));
        }
    }
};

std::vector<std::string> LevelScenes()
{
    std::vector<std::string> levels;
    const Json build = ReadJson(Level::Folder() + "/Build.json");
    for (const Json& scene : build["scenes"])
        if (scene.get<std::string>().rfind("Chapter_1_Level_", 0) == 0)
            levels.push_back(scene.get<std::string>());
    return levels;
}

int LevelNumber(const std::string& scene) { return std::stoi(scene.substr(std::string("Chapter_1_Level_").size())); }

int LayerIndex(const std::string& layer)
{
    const Json build = ReadJson(Level::Folder() + "/Build.json");
    const Json layers = build["managers"][1]["fields"]["layers"];
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].get<std::string>() == layer)
            return int(i);
    return layer.empty() ? 0 : -1;
}

bool IsTrigger(const Json& collider) { return collider.value("m_IsTrigger", false); }

const char* const kOpponentScripts[] = {"Enemy", "EnemyHeavy", "Mascot", "Referee"};

// What each tutorial trigger asks the controller to show.
const std::map<std::string, std::vector<std::string>> kTriggerKeys = {
    {"Tutorial_1", {"T_TUTORIAL_SHOOT_THE_PLAYERS", "T_TUTORIAL_SHOOT_THE_GOAL"}},
    {"Tutorial_2", {"T_TUTORIAL_SHOOT_THE_PLAYERS"}},
    {"Tutorial_Heavy", {"T_TUTORIAL_HEAVY"}},
    {"Tutorial_Mascot", {"T_TUTORIAL_MASCOT"}},
    {"Tutorial_4", {"T_TUTORIAL_KNOCKOUT_BALL"}},
    {"Tutorial_5", {"T_TUTORIAL_HEAVY_METALL_BALL"}},
    {"Tutorial_7", {"T_SCROLL"}},
    {"Tutorial_8", {"T_ZOOM"}},
};

void CheckOpponent(const Level& level, const Node& figure, const std::string& script)
{
    SCOPED_TRACE(script + " " + figure.name);
    EXPECT_EQ("Enemy", figure.tag);
    EXPECT_EQ(1, figure.Count("BoxCollider2D"));
    const Node* holder = figure.Child("PlayerHolder");
    ASSERT_NE(nullptr, holder);
    EXPECT_NE(nullptr, holder->Component("Animator"));
    EXPECT_NE(nullptr, figure.Child("HitImpactFX"));
    EXPECT_NE(nullptr, figure.Child("TimePopupHolder"));
    // The figure follows the body it stands on in the level data.
    ASSERT_NE(nullptr, figure.parent);
    EXPECT_NE(nullptr, figure.parent->Component("EnemyMovement"));
    EXPECT_NE(nullptr, figure.parent->Component("EnemyFollowPosition"));
    const Json& fields = *figure.Component(script);
    EXPECT_EQ(figure.parent, level.Resolve(figure, fields.value("myFollowPosition", Json())));
    if (const Json* attack = figure.parent->Component("EnemyAttack"))
    {
        EXPECT_EQ(holder, level.Resolve(*figure.parent, attack->value("attackAnimator", Json())));
    }
    // The popup the opponent fills: its "TimeText" and the popup's "ClockIcon".
    ASSERT_TRUE(fields.contains("timePopup_prefab"));
    const std::unique_ptr<Node> popup = Level::Prefab(fields["timePopup_prefab"]["prefabAsset"].get<std::string>());
    EXPECT_NE(nullptr, popup->Component("TimePopup"));
    ASSERT_NE(nullptr, popup->Child("TimeText"));
    EXPECT_NE(nullptr, popup->Child("TimeText")->Component("CCText"));
    ASSERT_NE(nullptr, popup->Child("ClockIcon"));
    EXPECT_NE(nullptr, popup->Child("ClockIcon")->Component("SpriteRenderer"));
    for (const Node* node : level.All())
    {
        if (const Json* helmet = node->Component("HelmetAttachment"); helmet != nullptr && node->parent == &figure)
        {
            EXPECT_NE(nullptr, level.Resolve(*node, helmet->value("target", Json())));
            EXPECT_NE(nullptr, node->Component("SpriteRenderer"));
        }
    }
}

void CheckPieces(const Level& level)
{
    for (const Node* slab : level.With("DestroyablePlatform"))
    {
        for (const char* piece : {"Left", "Middle", "Right"})
            EXPECT_NE(nullptr, slab->Child(piece)) << piece;
        // The slab's collider goes on its parent, or on itself without one: its relay is there.
        const Node* holder = slab->parent != nullptr ? slab->parent : slab;
        EXPECT_EQ("DestroyablePlatform", holder->tag);
        const Json* relay = holder->Component("DestroyablePlatformColliderHolder");
        ASSERT_NE(nullptr, relay);
        EXPECT_EQ(slab, level.Resolve(*holder, relay->value("myPlatform", Json())));
    }
    for (const Node* side : level.With("BalancingScript"))
    {
        EXPECT_EQ("BalancePlatform", side->tag);
        ASSERT_NE(nullptr, side->parent);
        EXPECT_NE(nullptr, side->parent->Component("BalancePlatforms"));
        const bool left = side->name == "LeftBalancePlatform";
        EXPECT_TRUE(left || side->name == "RightBalancePlatform") << side->name;
        EXPECT_NE(nullptr, side->parent->Child(left ? "RightBalancePlatform" : "LeftBalancePlatform"));
        for (const char* pole : {"PoleMiddle", "PoleBottom"})
        {
            ASSERT_NE(nullptr, side->Child(pole)) << pole;
            EXPECT_NE(nullptr, side->Child(pole)->Component("SpriteRenderer")) << pole;
        }
        bool sensor = false;
        for (const auto& child : side->children)
            sensor = sensor || (child->Component("BalancingCollider") && child->Component("BoxCollider2D") &&
                                IsTrigger(*child->Component("BoxCollider2D")));
        EXPECT_TRUE(sensor) << side->name;
    }
    for (const Node* platform : level.With("MovingPlatform"))
    {
        EXPECT_EQ("MovingPlatform", platform->tag);
        const Json& fields = *platform->Component("MovingPlatform");
        for (const char* piece : {"leftEnd", "middlePart", "rightEnd"})
        {
            const Node* found = level.Resolve(*platform, fields.value(piece, Json()));
            ASSERT_NE(nullptr, found) << piece;
            EXPECT_EQ(platform, found->parent) << piece;
        }
        ASSERT_NE(nullptr, platform->Component("Rigidbody2D"));
        EXPECT_TRUE(platform->Component("Rigidbody2D")->value("m_IsKinematic", false));
    }
    for (const Node* platform : level.With("QRT.Platform"))
    {
        EXPECT_EQ("Platform", platform->tag);
        for (const char* piece : {"Left", "Middle", "Right"})
            EXPECT_NE(nullptr, platform->Child(piece)) << piece;
    }
    for (const Node* plank : level.With("QRT.InfluenceablePlatform"))
    {
        EXPECT_NE(nullptr, plank->Child("Middle"));
        bool relay = false;
        for (const auto& child : plank->children)
            relay = relay || (child->Component("QRT.InflPlatform_Collider") && child->Component("BoxCollider2D"));
        EXPECT_TRUE(relay);
    }
    for (const Node* pickUp : level.With("PowerUp"))
    {
        EXPECT_NE(nullptr, pickUp->Child("TransformationFX"));
        ASSERT_NE(nullptr, pickUp->Component("CircleCollider2D"));
        EXPECT_TRUE(IsTrigger(*pickUp->Component("CircleCollider2D")));
    }
    for (const Node* coin : level.With("Collectable"))
    {
        ASSERT_NE(nullptr, coin->Component("CircleCollider2D"));
        EXPECT_TRUE(IsTrigger(*coin->Component("CircleCollider2D")));
    }
    for (const auto& [script, tag] : std::map<std::string, std::string>{{"SpikeCollision", "Spike"}, {"Stone", "Stone"},
                                                                       {"Tile", "Tile"}})
        for (const Node* node : level.With(script))
            EXPECT_EQ(tag, node->tag) << script;
}

void CheckTutorials(const Level& level, int number)
{
    std::set<std::string> triggers;
    for (const auto& entry : kTriggerKeys)
        if (!level.With(entry.first).empty())
            triggers.insert(entry.first);
    const std::vector<const Node*> controllers = level.With("TutorialController");
    // The tutorials belong to the first five levels; each of them has some.
    EXPECT_EQ(number <= 5, !triggers.empty());
    EXPECT_EQ(number <= 5 ? 1u : 0u, controllers.size());
    if (controllers.empty())
        return;
    // The in-level menus look the tutorial object up by name; the triggers find their controller.
    EXPECT_EQ("Tutorial", controllers[0]->name);
    std::set<std::string> keys;
    for (const Json& entry : controllers[0]->Component("TutorialController")->value("tutorials", Json::array()))
        keys.insert(entry.value("key", std::string()));
    for (const std::string& trigger : triggers)
        for (const std::string& key : kTriggerKeys.at(trigger))
            EXPECT_EQ(1u, keys.count(key)) << trigger << " shows " << key;
    if (triggers.count("Tutorial_7") != 0)
    {
        EXPECT_EQ(1u, triggers.count("Tutorial_8")) << "Tutorial_7 hands over to the scene's Tutorial_8";
    }
    if (!level.With("EnemyHeavy").empty() && number <= 5)
    {
        EXPECT_EQ(1u, triggers.count("Tutorial_Heavy"));
    }
    for (const Node* pickUp : level.With("PowerUp"))
    {
        const int type = pickUp->Component("PowerUp")->value("powerUpType", 2);
        if (number <= 5)
        {
            EXPECT_EQ(1u, triggers.count(type == 1 ? "Tutorial_4" : "Tutorial_5")) << "power-up " << type;
        }
    }
}
} // namespace

TEST(ShippedLevels, EveryLevelHoldsWhatItsComponentsLookUp)
{
    const std::vector<std::string> scenes = LevelScenes();
    ASSERT_EQ(10u, scenes.size());
    for (const std::string& scene : scenes)
    {
        SCOPED_TRACE(scene);
        const Level level(scene);
        const int number = LevelNumber(scene);
        // Found by name by the level controller and the cameras.
        for (const char* border : {"LeftLevelBorder", "RightLevelBorder", "TopLevelBorder", "BottomLevelBorder"})
            EXPECT_EQ(1u, level.Named(border).size()) << border;
        ASSERT_EQ(1u, level.Tagged("Ball").size());
        EXPECT_NE(nullptr, level.Tagged("Ball")[0]->Component("Rigidbody2D"));
        ASSERT_EQ(1u, level.Tagged("Goal").size());
        EXPECT_NE(nullptr, level.Tagged("Goal")[0]->Component("Goal"));
        ASSERT_EQ(1u, level.Tagged("MainCamera").size());
        EXPECT_NE(nullptr, level.Tagged("MainCamera")[0]->Component("CameraController"));
        ASSERT_EQ(1u, level.Tagged("GUI Camera").size());
        EXPECT_EQ("GUI Camera", level.Tagged("GUI Camera")[0]->name);
        EXPECT_EQ(1u, level.With("LevelController").size());
        EXPECT_FALSE(level.With("PlayerController").empty()) << "no footballer";

        int required = 0;
        std::set<int> figureLayers;
        for (const char* script : kOpponentScripts)
            for (const Node* figure : level.With(script))
            {
                CheckOpponent(level, *figure, script);
                figureLayers.insert(LayerIndex(figure->layer));
                required += figure->Component(script)->value("requiredForGoal", true) ? 1 : 0;
            }
        // The goal opens once the required opponents are down: a level with a keeper needs some.
        const std::vector<const Node*> keepers = level.With("Keeper");
        EXPECT_GE(1u, keepers.size());
        if (number > 1)
        {
            EXPECT_EQ(1u, keepers.size());
            EXPECT_GE(required, 1);
        }
        for (const Node* keeper : keepers)
        {
            EXPECT_EQ("Keeper", keeper->tag);
            int triggers = 0, boxes = 0;
            for (const auto& component : keeper->components)
                if (component.first == "BoxCollider2D")
                {
                    ++boxes;
                    triggers += IsTrigger(component.second) ? 1 : 0;
                }
            EXPECT_EQ(2, boxes);
            EXPECT_EQ(1, triggers) << "the watching box is a trigger, the blocking one solid";
            ASSERT_NE(nullptr, keeper->Child("PlayerHolder"));
            EXPECT_NE(nullptr, keeper->Child("PlayerHolder")->Component("Animator"));
            EXPECT_NE(nullptr, keeper->Child("HitImpactFX"));
        }
        for (const Node* referee : level.With("Referee"))
        {
            const int64_t seen = referee->Component("Referee")->value("enemyLayers", int64_t(0));
            for (int layer : figureLayers)
                EXPECT_NE(0, seen & (int64_t(1) << layer)) << "the referee does not see layer " << layer;
        }
        if (!level.With("Enemy").empty() || !level.With("EnemyHeavy").empty())
        {
            EXPECT_EQ(1u, level.With("EnemyOutIndicator").size());
        }
        CheckPieces(level);
        CheckTutorials(level, number);
    }
}

TEST(ShippedLevels, EveryKindOfActorAppearsInSomeLevel)
{
    std::set<std::string> seen;
    std::set<int> powerUps;
    for (const std::string& scene : LevelScenes())
    {
        const Level level(scene);
        for (const Node* node : level.All())
            for (const auto& component : node->components)
            {
                seen.insert(component.first);
                if (component.first == "PowerUp")
                    powerUps.insert(component.second.value("powerUpType", -1));
            }
    }
    for (const char* kind :
         {"PlayerController", "NormalBall", "Goal", "Enemy", "EnemyHeavy", "Mascot", "Keeper", "Referee", "HelmetAttachment",
          "EnemyOutIndicator", "BalancePlatforms", "MovingPlatform", "QRT.Platform", "DestroyablePlatform",
          "QRT.InfluenceablePlatform", "SpikeCollision", "Stone", "Tile", "Collectable", "PowerUp", "TutorialController",
          "Tutorial_1", "Tutorial_2", "Tutorial_Heavy", "Tutorial_Mascot", "Tutorial_4", "Tutorial_5", "Tutorial_7",
          "Tutorial_8", "TutorialFinger", "TutorialFingerGamepad"})
        EXPECT_EQ(1u, seen.count(kind)) << kind;
    EXPECT_EQ((std::set<int>{0, 1}), powerUps) << "both power-ups: invincibility 0 and destruction 1";
}

// The ball shows one of five looks (normal, the two power-ups, the time and deception balls):
// each is drawn, each in a body colour of its own, so a player tells them apart.
TEST(ShippedLevels, TheBallsFiveLooksAreDrawnEachInItsOwnColour)
{
    const Json prefab = ReadJson(shipped::ContentFolder() + "/Prefabs/Ball.json");
    const Json* balls = nullptr;
    for (const Json& component : prefab["prefab"]["components"])
        if (component.value("script", "") == "NormalBall")
            balls = &component["fields"]["ballSprites"];
    ASSERT_NE(nullptr, balls);
    ASSERT_EQ(5u, balls->size());
    std::set<std::tuple<int, int, int>> colours;
    for (const Json& ball : *balls)
    {
        const std::string asset = ball["asset"].get<std::string>();
        const Json sprite = ReadJson(shipped::ContentFolder() + "/Assets/" + asset + ".json")["sprite"];
        EXPECT_TRUE(sprite.contains("svg")) << asset << " is not drawn";
        const shipped::Rgb body = shipped::SourceSpriteColor(shipped::ContentFolder(), sprite);
        colours.insert({body.r, body.g, body.b});
    }
    EXPECT_EQ(5u, colours.size());
    const std::unique_ptr<Node> ball = Level::Prefab("Ball");
    const Node* look = ball->Child("BallSprite");
    ASSERT_NE(nullptr, look);
    ASSERT_NE(nullptr, look->Component("SpriteRenderer"));
    EXPECT_EQ((*balls)[0], look->Component("SpriteRenderer")->value("m_Sprite", Json())) << "the ball starts with its normal look";
}

// The ball's looks live on its child "BallSprite", where the ball's script finds them: the
// renderer field names it, the pulse, the fire and the trail are the children the script looks
// up, and the child rests at the ball's own scale (the power-up's pop shrinks it back to that)
// so the ball shows half a unit across over a collider of the same size.
TEST(ShippedLevels, TheBallsLooksHangOnTheChildrenItsScriptFinds)
{
    const Level level("Chapter_1_Level_1");
    const std::vector<const Node*> balls = level.Tagged("Ball");
    ASSERT_EQ(1u, balls.size());
    const Node& ball = *balls[0];
    const Json* script = ball.Component("NormalBall");
    ASSERT_NE(nullptr, script);
    const Node* look = ball.Child("BallSprite");
    ASSERT_NE(nullptr, look);
    EXPECT_NE(nullptr, look->Component("SpriteRenderer"));
    EXPECT_EQ(look, level.Resolve(ball, script->value("ballSpriteRenderer", Json())));
    EXPECT_EQ(nullptr, ball.Component("SpriteRenderer")) << "a second look on the ball itself";
    const Node* pulse = ball.Child("BallPulse");
    ASSERT_NE(nullptr, pulse);
    EXPECT_NE(nullptr, pulse->Component("BallPulse"));
    EXPECT_NE(nullptr, pulse->Component("Animator")) << "the pulse runs an animator";
    const Node* glow = level.Resolve(ball, script->value("burningParticles", Json()));
    ASSERT_NE(nullptr, glow);
    EXPECT_EQ(&ball, glow->parent);
    const Node* fire = ball.Child("BallFire");
    ASSERT_NE(nullptr, fire);
    EXPECT_NE(nullptr, fire->Child("BallFire1"));
    EXPECT_NE(nullptr, fire->Child("BallFire2"));
    const Node* trail = ball.Child("Trail");
    ASSERT_NE(nullptr, trail);
    EXPECT_NE(nullptr, trail->Child("Particle System"));

    const auto scale = [](const Node& node) {
        const Json* transform = node.Component("Transform");
        return transform != nullptr ? transform->value("m_LocalScale", Json::array({1, 1, 1})) : Json::array({1, 1, 1});
    };
    const Json own = scale(ball), shown = scale(*look);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_FLOAT_EQ(own[axis].get<float>(), shown[axis].get<float>()) << "axis " << axis;
    EXPECT_NEAR(0.5f, own[0].get<float>() * shown[0].get<float>(), 1e-5f) << "the drawn ball's width in units";
    const Json* collider = ball.Component("CircleCollider2D");
    ASSERT_NE(nullptr, collider);
    EXPECT_NEAR(0.25f, collider->value("m_Radius", 0.0f) * own[0].get<float>(), 1e-5f) << "the body's radius";
}

namespace
{
// A renderer's place in the drawing order: its sorting layer's position in the tag manager's
// list, then its order in the layer.
std::pair<int, int> DrawPlace(const Json& renderer)
{
    const Json build = ReadJson(Level::Folder() + "/Build.json");
    const Json layers = build["managers"][1]["fields"]["m_SortingLayers"];
    const int64_t id = renderer.value("m_SortingLayerID", int64_t(0));
    int position = -1;
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i]["uniqueID"].get<int64_t>() == id)
            position = int(i);
    EXPECT_NE(-1, position) << "no sorting layer " << id;
    return {position, int(renderer.value("m_SortingOrder", int64_t(0)))};
}

int SortingLayerID(const std::string& name)
{
    const Json build = ReadJson(Level::Folder() + "/Build.json");
    for (const Json& layer : build["managers"][1]["fields"]["m_SortingLayers"])
        if (layer["name"].get<std::string>() == name)
            return int(layer["uniqueID"].get<int64_t>());
    ADD_FAILURE() << "no sorting layer " << name;
    return -1;
}

void CollectRenderers(const Node& node, std::vector<std::pair<std::string, const Json*>>& found)
{
    for (const auto& component : node.components)
        if (component.first == "SpriteRenderer" || component.first == "MeshRenderer")
            found.emplace_back(node.name, &component.second);
    for (const auto& child : node.children)
        CollectRenderers(*child, found);
}
} // namespace

// The footballer plays his kick sounds at the shot: each level's footballers carry some, and
// each is a sound the resources ship.
TEST(ShippedLevels, EveryFootballerKicksWithSoundsThatShip)
{
    for (const std::string& scene : LevelScenes())
    {
        SCOPED_TRACE(scene);
        const Level level(scene);
        for (const Node* footballer : level.With("PlayerController"))
        {
            const Json sounds = footballer->Component("PlayerController")->value("kickSounds", Json::array());
            EXPECT_FALSE(sounds.empty()) << footballer->name;
            for (const Json& sound : sounds)
            {
                ASSERT_TRUE(sound.contains("sound")) << sound.dump();
                const std::string path = Level::Folder() + "/Resources/" + sound["sound"].get<std::string>() + ".json";
                EXPECT_TRUE(ReadJson(path).contains("clip")) << path;
            }
        }
    }
}

// The time popup over a knocked-out opponent draws in front of the ball, whether the ball is
// in its own sorting layer or, hung on a spike, in the foreground; the fade still covers both.
TEST(ShippedLevels, TheTimePopupDrawsInFrontOfTheBallAndUnderTheFade)
{
    const std::unique_ptr<Node> ball = Level::Prefab("Ball");
    ASSERT_NE(nullptr, ball->Child("BallSprite"));
    const Json* ballSprite = ball->Child("BallSprite")->Component("SpriteRenderer");
    ASSERT_NE(nullptr, ballSprite);
    EXPECT_EQ(SortingLayerID("Ball"), ballSprite->value("m_SortingLayerID", 0));
    Json spiked = *ballSprite;
    spiked["m_SortingLayerID"] = SortingLayerID("Foreground");
    const std::unique_ptr<Node> fade = Level::Prefab("Fade");
    std::vector<std::pair<std::string, const Json*>> fadeRenderers;
    CollectRenderers(*fade, fadeRenderers);
    ASSERT_EQ(1u, fadeRenderers.size());
    const std::unique_ptr<Node> popup = Level::Prefab("EnemyTimePopup");
    std::vector<std::pair<std::string, const Json*>> renderers;
    CollectRenderers(*popup, renderers);
    ASSERT_EQ(2u, renderers.size()) << "the clock and the text";
    for (const auto& [name, renderer] : renderers)
    {
        SCOPED_TRACE(name);
        EXPECT_GT(DrawPlace(*renderer), DrawPlace(*ballSprite));
        EXPECT_GT(DrawPlace(*renderer), DrawPlace(spiked));
        EXPECT_LT(DrawPlace(*renderer), DrawPlace(*fadeRenderers[0].second));
    }
}

// The first levels' pointing hand fades a drawn widget sprite in and out from hidden, and
// the opponents' time popup draws its bonus in a font of its own.
TEST(ShippedLevels, TheHintHandFadesADrawnSpriteAndTheTimePopupHasAFont)
{
    const Level level("Chapter_1_Level_1");
    const std::vector<const Node*> hints = level.Where([](const Node& node) { return node.Component("TutorialFinger"); });
    ASSERT_EQ(1u, hints.size());
    const Node* hand = level.Resolve(*hints[0], hints[0]->Component("TutorialFinger")->value("tween", Json()));
    ASSERT_NE(nullptr, hand);
    EXPECT_NE(nullptr, hand->Component("TweenAlpha"));
    const Json* widget = hand->Component("UI2DSprite");
    ASSERT_NE(nullptr, widget);
    ASSERT_NE(nullptr, hand->Component("SpriteRenderer"));
    const std::string asset = widget->value("mSprite", Json::object()).value("asset", "");
    EXPECT_TRUE(shipped::ReadJson(shipped::ContentFolder() + "/Assets/" + asset + ".json")["sprite"].contains("svg")) << asset;
    EXPECT_EQ(0.0f, widget->value("mColor", Json::array({1, 1, 1, 1}))[3].get<float>()) << "shown before its first fade";
    EXPECT_EQ("UI", hand->layer);

    const std::unique_ptr<Node> popup = Level::Prefab("EnemyTimePopup");
    const Node* text = popup->Child("TimeText");
    ASSERT_NE(nullptr, text);
    const Json* label = text->Component("CCText");
    ASSERT_NE(nullptr, label);
    const Node* fontHolder = level.Resolve(*text, label->value("mFont", Json()));
    ASSERT_NE(nullptr, fontHolder);
    EXPECT_NE(nullptr, fontHolder->Component("CCFont"));
}

// The referee's card clips call PlaySound on every component beside his animator: one of
// them holds the whistle, a sound the resources ship, so a card blows it once.
TEST(ShippedLevels, TheRefereeHoldsOneWhistleBesideHisAnimator)
{
    const std::unique_ptr<Node> referee = Level::Prefab("Referee");
    const Node* holder = nullptr;
    std::vector<const Node*> open = {referee.get()};
    while (!open.empty() && holder == nullptr)
    {
        const Node* node = open.back();
        open.pop_back();
        if (node->name == "PlayerHolder")
            holder = node;
        for (const auto& child : node->children)
            open.push_back(child.get());
    }
    ASSERT_NE(nullptr, holder);
    EXPECT_NE(nullptr, holder->Component("Animator"));
    std::vector<Json> whistles;
    for (const auto& [kind, fields] : holder->components)
    {
        if (!fields.contains("whistle"))
            continue;
        EXPECT_EQ("AnimationListenerReferee", kind);
        for (const Json& sound : fields["whistle"].is_array() ? fields["whistle"] : Json::array({fields["whistle"]}))
            whistles.push_back(sound);
    }
    ASSERT_EQ(1u, whistles.size());
    const std::string path = Level::Folder() + "/Resources/" + whistles[0]["sound"].get<std::string>() + ".json";
    EXPECT_TRUE(ReadJson(path).contains("clip")) << path;
}

// Every level's crowd reacts to the knock-outs and its clock beeps through the last seconds:
// one crowd and one countdown in each level, every clip they name a sound the resources ship.
TEST(ShippedLevels, EveryLevelHasACrowdAndACountdownWithSoundsThatShip)
{
    struct Sounds
    {
        const char* component;
        std::vector<const char*> clipFields;
        std::vector<const char*> arrayFields;
    };
    const Sounds kinds[] = {
        {"AudioEventManager", {}, {"cheers", "boos"}},
        {"CountdownSound", {"normalBeep", "finalSecondsBeep"}, {}},
    };
    const auto ships = [](const Json& sound) {
        if (!sound.contains("sound"))
            return false;
        return ReadJson(Level::Folder() + "/Resources/" + sound["sound"].get<std::string>() + ".json").contains("clip");
    };
    for (const std::string& scene : LevelScenes())
    {
        SCOPED_TRACE(scene);
        const Level level(scene);
        for (const Sounds& kind : kinds)
        {
            SCOPED_TRACE(kind.component);
            const std::vector<const Node*> holders = level.With(kind.component);
            ASSERT_EQ(1u, holders.size());
            const Json& fields = *holders[0]->Component(kind.component);
            for (const char* field : kind.clipFields)
            {
                EXPECT_TRUE(ships(fields.value(field, Json::object()))) << field;
            }
            for (const char* field : kind.arrayFields)
            {
                const Json clips = fields.value(field, Json::array());
                EXPECT_FALSE(clips.empty()) << field;
                for (const Json& clip : clips)
                    EXPECT_TRUE(ships(clip)) << field << " " << clip.dump();
            }
        }
        const Json& countdown = *level.With("CountdownSound")[0]->Component("CountdownSound");
        EXPECT_GT(countdown.value("normalBeepTime", 0.0), countdown.value("finalBeepTime", 0.0))
            << "the normal beeps come before the final one";
    }
}
