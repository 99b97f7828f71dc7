// The shipped opponents' animators: each opponent prefab's figure names its controller; each
// controller holds every parameter, with its kind, that the opponent's scripts set or read,
// and the states they look for; and the clips it plays call back only methods of the
// listener that sits beside that animator, among them the ones the scripts wait for.
#include <gtest/gtest.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Tools/PlayerDataBuilder/AnimatorControllerAuthoring.h"
#include "Tools/PlayerDataBuilder/AnimationSources.h"

namespace OpponentAnimationSourcesTestsFile
{
namespace
{
using namespace strovan::animation;
using Json = nlohmann::json;

uint32_t Hash(const std::string& name)
{
    InitializeNameHashTable();
    return uint32_t(StringToHash(name.c_str()));
}

struct Parameter
{
    const char* name;
    uint32_t type;
};

struct Opponent
{
    const char* prefab;
    const char* controller;
    std::vector<Parameter> parameters;
    std::vector<const char*> states;
    // The animation-event methods of the listener on the figure's animated object.
    std::set<std::string> listener;
    // Events the scripts rely on to leave a state.
    std::vector<const char*> needed;
};

// What the figure, its body's movement and follow position set on every opponent's animator.
std::vector<Parameter> Body(std::vector<Parameter> own)
{
    for (const Parameter& p : std::vector<Parameter>{{"hit", kTriggerType},       {"dead", kTriggerType},
                                                     {"falling", kTriggerType},   {"landing", kTriggerType},
                                                     {"moveSpeed", kIntType},     {"provokeActive", kBoolType},
                                                     {"jump", kTriggerType},      {"jumpLanding", kTriggerType}})
        own.push_back(p);
    return own;
}

const std::set<std::string> kEnemyListener = {"PlaySound", "ForwardFallingAnimationFinished",
                                              "SetLandingFalseAfterInjuredLanding", "ForwardAttackAnimationFinished",
                                              "StartJump"};

std::vector<Opponent> Opponents()
{
    return {
        {"Enemy", "Enemy", Body({{"provokeState", kIntType}}), {"Base Layer.Idle"}, kEnemyListener,
         {"ForwardFallingAnimationFinished", "StartJump"}},
        {"EnemyHelmeted", "Enemy", Body({{"provokeState", kIntType}}), {"Base Layer.Idle"}, kEnemyListener,
         {"ForwardFallingAnimationFinished", "StartJump"}},
        // The legacy heavy animation waits for this state by its full path.
        {"EnemyHeavy", "EnemyHeavy",
         Body({{"injured", kBoolType}, {"laugh", kTriggerType}, {"attack", kTriggerType}, {"breakAttack", kTriggerType}}),
         {"Base Layer.Heavy@FallingLanding"}, kEnemyListener,
         {"ForwardFallingAnimationFinished", "ForwardAttackAnimationFinished", "StartJump"}},
        {"Mascot", "Mascot", Body({{"idleWave", kTriggerType}, {"celebrate", kTriggerType}}), {"Base Layer.Idle"},
         {"StopMovingForCelebration", "ResetMascotAnimationTimer", "ForwardFallingAnimationFinished", "StartJump"},
         {"ForwardFallingAnimationFinished", "StartJump"}},
        {"Keeper", "Keeper",
         {{"hit", kTriggerType}, {"dead", kTriggerType}, {"noBlock", kBoolType}, {"kickBlock", kTriggerType},
          {"punchBlock", kTriggerType}, {"jumpBlock", kTriggerType}},
         {"Base Layer.Idle"}, {"PlaySound", "BounceBallBack", "startShoot"}, {"BounceBallBack", "startShoot"}},
        {"Referee", "Referee", Body({{"yellowCard", kBoolType}, {"redCard", kBoolType}}), {"Base Layer.Idle"},
         {"RedCardAnimationFinished", "YellowCardAnimationFinished", "ForwardFallingAnimationFinished", "PlaySound"},
         {"RedCardAnimationFinished", "YellowCardAnimationFinished", "ForwardFallingAnimationFinished", "PlaySound"}},
    };
}

Json ReadJson(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// The controller named by the Animator of the prefab's "PlayerHolder", found anywhere below.
std::string FigureController(const Json& object)
{
    if (object.value("name", "") == "PlayerHolder")
        for (const Json& component : object.value("components", Json::array()))
            if (component.value("class", "") == "Animator")
                return component.value("fields", Json::object()).value("m_Controller", Json::object()).value("asset", "");
    for (const Json& child : object.value("children", Json::array()))
    {
        const std::string found = FigureController(child);
        if (!found.empty())
            return found;
    }
    return std::string();
}

class OpponentAnimationSources : public ::testing::TestWithParam<Opponent>
{
protected:
    void SetUp() override
    {
        Object::InitializeAllClasses();
        std::string error;
        ASSERT_TRUE(LoadAnimationSources(std::string(ORVEX_CONTENT_FOLDER) + "/Animations", sources, error)) << error;
    }
    void TearDown() override
    {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroySingleObject(*it);
    }

    std::map<std::string, AnimationSource> sources;
    std::map<std::string, Object*> made;
    std::vector<Object*> objects;
};

TEST_P(OpponentAnimationSources, TheFigureNamesItsControllerWhichHoldsWhatTheScriptsUse)
{
    const Opponent& opponent = GetParam();
    const Json prefab = ReadJson(std::string(ORVEX_CONTENT_FOLDER) + "/Prefabs/" + opponent.prefab + ".json")["prefab"];
    EXPECT_EQ(opponent.controller, FigureController(prefab));

    std::string error;
    auto* controller =
        static_cast<AnimatorController*>(MakeAnimationAsset(opponent.controller, sources, made, objects, error));
    ASSERT_NE(nullptr, controller) << error;
    const ControllerConstant& blob = *controller->GetControllerConstant();
    const ValueArrayConstant& values = *blob.m_Values;
    for (const Parameter& parameter : opponent.parameters)
    {
        bool found = false;
        for (uint32_t i = 0; i < values.m_ValueArray.count; ++i)
            if (values.m_ValueArray[i].m_ID == Hash(parameter.name))
            {
                found = true;
                EXPECT_EQ(parameter.type, values.m_ValueArray[i].m_Type) << parameter.name;
            }
        EXPECT_TRUE(found) << parameter.name;
    }
    const StateMachineConstant& machine = *blob.m_StateMachineArray[0];
    for (const char* state : opponent.states)
    {
        bool found = false;
        for (uint32_t i = 0; i < machine.m_StateConstantArray.count; ++i)
            found = found || machine.m_StateConstantArray[i]->m_FullPathID == Hash(state);
        EXPECT_TRUE(found) << state;
    }
}

TEST_P(OpponentAnimationSources, ItsClipsCallOnlyTheListenerBesideTheAnimatorAndWhatTheScriptsWaitFor)
{
    const Opponent& opponent = GetParam();
    const AnimationSource& source = sources[opponent.controller];
    ASSERT_EQ(AnimationSource::kController, source.kind) << opponent.controller;
    std::set<std::string> called;
    for (const AnimationLayerSource& layer : source.controller.layers)
        for (const AnimationStateSource& state : layer.states)
        {
            if (state.clip.empty())
                continue;
            const AnimationClipSource& clip = sources[state.clip].clip;
            for (const AnimationEventSource& event : clip.events)
            {
                called.insert(event.function);
                EXPECT_EQ(1u, opponent.listener.count(event.function))
                    << state.path << " calls " << event.function << ", which its listener lacks";
                // An event at the clip's very end could be skipped by the transition leaving it.
                EXPECT_LT(event.time, clip.length) << state.clip;
            }
        }
    for (const char* needed : opponent.needed)
        EXPECT_EQ(1u, called.count(needed)) << opponent.controller << " never calls " << needed;
}

INSTANTIATE_TEST_SUITE_P(Shipped, OpponentAnimationSources, ::testing::ValuesIn(Opponents()),
                         [](const ::testing::TestParamInfo<Opponent>& info) { return std::string(info.param.prefab); });
} // namespace
} // namespace OpponentAnimationSourcesTestsFile
