// Controllers and clips made from their readable sources: the IDs the animator reports for
// states and transitions, parameters and conditions, clips in the order states play them,
// sampled clip frames and events; source errors naming the file and the place; and the
// shipped footballer controller holding every name the footballer's animation driver uses.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Tools/PlayerDataBuilder/AnimationClipAuthoring.h"
#include "Tools/PlayerDataBuilder/AnimatorControllerAuthoring.h"

namespace AnimationAuthoringTestsFile
{
namespace
{
using namespace strovan::animation;

uint32_t Hash(const char* name)
{
    InitializeNameHashTable();
    return uint32_t(StringToHash(name));
}

class AnimationAuthoringTest : public ::testing::Test
{
protected:
    void SetUp() override { Object::InitializeAllClasses(); }
    void TearDown() override
    {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroySingleObject(*it);
    }

    // Reads the named sources; a failure stops the test.
    void Read(std::initializer_list<std::pair<const char*, const char*>> files)
    {
        for (const auto& [name, text] : files)
        {
            AnimationSource source;
            std::string error;
            ASSERT_TRUE(ReadAnimationSource(text, std::strlen(text), std::string(name) + ".json", source, error)) << error;
            sources[name] = source;
        }
    }
    Object* Make(const char* name)
    {
        std::string error;
        Object* asset = MakeAnimationAsset(name, sources, made, objects, error);
        EXPECT_NE(nullptr, asset) << error;
        return asset;
    }
    static const StateConstant* State(const ControllerConstant& blob, uint32_t pathID)
    {
        const StateMachineConstant& machine = *blob.m_StateMachineArray[0];
        for (uint32_t i = 0; i < machine.m_StateConstantArray.count; ++i)
            if (machine.m_StateConstantArray[i]->m_PathID == pathID)
                return &*machine.m_StateConstantArray[i];
        return nullptr;
    }

    std::map<std::string, AnimationSource> sources;
    std::map<std::string, Object*> made;
    std::vector<Object*> objects;
};

const char* const kWalker = R"({"controller": {
  "parameters": [{"name": "speed", "type": "float", "default": 0.5}, {"name": "go", "type": "trigger"},
                 {"name": "count", "type": "int", "default": 3}, {"name": "happy", "type": "bool", "default": true}],
  "layers": [{"name": "Base", "defaultState": "Legs.Walk", "states": [
    {"name": "Base.Stand", "clip": "Sway", "loop": true,
     "transitions": [{"to": "Legs.Walk", "duration": 0.25, "conditions": [
       {"parameter": "speed", "mode": "greater", "threshold": 0.1}, {"parameter": "go", "mode": "if"}]}]},
    {"name": "Legs.Walk", "clip": "Step", "speed": 2, "tag": "moving",
     "transitions": [{"to": "Base.Stand", "name": "stop", "hasExitTime": true, "exitTime": 1}]},
    {"name": "Legs.Rest", "clip": "Sway"}],
   "anyState": [{"to": "Legs.Rest", "conditions": [{"parameter": "count", "mode": "equals", "threshold": 7}]}]}]}})";
const char* const kSway = R"({"clip": {"length": 1, "loop": true, "curves": [
  {"path": "Body/Arm", "property": "rotation", "keys": [[0, 0], [1, 180]]}]}})";
const char* const kStep = R"({"clip": {"sampleRate": 4, "curves": [
  {"path": "Leg", "property": "position", "keys": [[0, 0, 0, 0], [0.5, 1, 2, 0], [1, 1, 2, 0]]},
  {"property": "scale", "keys": [[0, 1, 1, 1]]}],
  "events": [{"time": 0.75, "function": "Late"}, {"time": 0.25, "function": "Early", "data": "x", "int": 4}]}})";

TEST_F(AnimationAuthoringTest, StatesCarryTheirNamePathAndFullPathUnderTheLayer)
{
    Read({{"Walker", kWalker}, {"Sway", kSway}, {"Step", kStep}});
    auto* controller = static_cast<AnimatorController*>(Make("Walker"));
    ASSERT_NE(nullptr, controller);
    const ControllerConstant& blob = *controller->GetControllerConstant();
    ASSERT_EQ(1u, blob.m_LayerArray.count);
    const StateMachineConstant& machine = *blob.m_StateMachineArray[0];
    ASSERT_EQ(3u, machine.m_StateConstantArray.count);
    EXPECT_EQ(1u, machine.m_DefaultState);

    const StateConstant* stand = State(blob, Hash("Base.Stand"));
    const StateConstant* walk = State(blob, Hash("Legs.Walk"));
    ASSERT_NE(nullptr, stand);
    ASSERT_NE(nullptr, walk);
    // The layer's own machine is named after it; a sub-machine's states sit under the layer.
    EXPECT_EQ(Hash("Base.Stand"), stand->m_FullPathID);
    EXPECT_EQ(Hash("Stand"), stand->m_NameID);
    EXPECT_EQ(Hash("Base.Legs.Walk"), walk->m_FullPathID);
    EXPECT_EQ(Hash("Walk"), walk->m_NameID);
    EXPECT_EQ(Hash("moving"), walk->m_TagID);
    EXPECT_FLOAT_EQ(2.0f, walk->m_Speed);
    EXPECT_TRUE(stand->m_Loop);
    EXPECT_FALSE(walk->m_Loop);
    for (const char* name : {"Base.Stand", "Legs.Walk", "Base.Legs.Walk", "Walk", "speed", "moving", "Base"})
        EXPECT_EQ(name, controller->StringFromID(Hash(name))) << name;
}

TEST_F(AnimationAuthoringTest, TransitionsAreNamedSourceToDestinationWithTheirConditions)
{
    Read({{"Walker", kWalker}, {"Sway", kSway}, {"Step", kStep}});
    auto* controller = static_cast<AnimatorController*>(Make("Walker"));
    ASSERT_NE(nullptr, controller);
    const ControllerConstant& blob = *controller->GetControllerConstant();
    const StateConstant& stand = *State(blob, Hash("Base.Stand"));
    ASSERT_EQ(1u, stand.m_TransitionConstantArray.count);
    const TransitionConstant& toWalk = *stand.m_TransitionConstantArray[0];
    EXPECT_EQ(Hash("Base.Stand -> Legs.Walk"), toWalk.m_ID);
    EXPECT_EQ(Hash("Base.Stand -> Base.Legs.Walk"), toWalk.m_FullPathID);
    EXPECT_EQ(0u, toWalk.m_UserID);
    EXPECT_EQ(1u, toWalk.m_DestinationState);
    EXPECT_FLOAT_EQ(0.25f, toWalk.m_TransitionDuration);
    ASSERT_EQ(2u, toWalk.m_ConditionConstantArray.count);
    EXPECT_EQ(uint32_t(kConditionGreater), toWalk.m_ConditionConstantArray[0]->m_ConditionMode);
    EXPECT_EQ(Hash("speed"), toWalk.m_ConditionConstantArray[0]->m_EventID);
    EXPECT_FLOAT_EQ(0.1f, toWalk.m_ConditionConstantArray[0]->m_EventThreshold);
    EXPECT_EQ(uint32_t(kConditionIf), toWalk.m_ConditionConstantArray[1]->m_ConditionMode);

    const TransitionConstant& stop = *State(blob, Hash("Legs.Walk"))->m_TransitionConstantArray[0];
    EXPECT_EQ(Hash("stop"), stop.m_UserID);
    EXPECT_TRUE(stop.m_HasExitTime);
    EXPECT_FLOAT_EQ(1.0f, stop.m_ExitTime);

    const StateMachineConstant& machine = *blob.m_StateMachineArray[0];
    ASSERT_EQ(1u, machine.m_AnyStateTransitionConstantArray.count);
    EXPECT_EQ(Hash("AnyState -> Legs.Rest"), machine.m_AnyStateTransitionConstantArray[0]->m_ID);
    EXPECT_EQ(2u, machine.m_AnyStateTransitionConstantArray[0]->m_DestinationState);
}

TEST_F(AnimationAuthoringTest, ParametersKeepTheirKindsAndDefaults)
{
    Read({{"Walker", kWalker}, {"Sway", kSway}, {"Step", kStep}});
    auto* controller = static_cast<AnimatorController*>(Make("Walker"));
    ASSERT_NE(nullptr, controller);
    const ControllerConstant& blob = *controller->GetControllerConstant();
    const ValueArrayConstant& values = *blob.m_Values;
    const ValueArray& defaults = *blob.m_DefaultValues;
    ASSERT_EQ(4u, values.m_ValueArray.count);
    std::map<uint32_t, const ValueConstant*> byID;
    for (uint32_t i = 0; i < values.m_ValueArray.count; ++i)
        byID[values.m_ValueArray[i].m_ID] = &values.m_ValueArray[i];
    EXPECT_EQ(uint32_t(kFloatType), byID.at(Hash("speed"))->m_Type);
    EXPECT_FLOAT_EQ(0.5f, defaults.m_FloatValues[byID.at(Hash("speed"))->m_Index]);
    EXPECT_EQ(uint32_t(kTriggerType), byID.at(Hash("go"))->m_Type);
    EXPECT_FALSE(defaults.m_BoolValues[byID.at(Hash("go"))->m_Index]);
    EXPECT_EQ(3, defaults.m_IntValues[byID.at(Hash("count"))->m_Index]);
    EXPECT_TRUE(defaults.m_BoolValues[byID.at(Hash("happy"))->m_Index]);
}

TEST_F(AnimationAuthoringTest, EachClipIsMadeOnceBeforeItsControllerInTheOrderStatesPlayIt)
{
    Read({{"Walker", kWalker}, {"Sway", kSway}, {"Step", kStep}});
    auto* controller = static_cast<AnimatorController*>(Make("Walker"));
    ASSERT_NE(nullptr, controller);
    ASSERT_EQ(3u, objects.size());
    EXPECT_EQ(controller, objects.back());
    const auto& clips = controller->GetAnimationClips();
    ASSERT_EQ(2u, clips.size());
    EXPECT_STREQ("Sway", clips[0].Get()->GetName());
    EXPECT_STREQ("Step", clips[1].Get()->GetName());
    const ControllerConstant& blob = *controller->GetControllerConstant();
    const auto leafClip = [&](const char* path) {
        const StateConstant& state = *State(blob, Hash(path));
        return state.m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_ClipID;
    };
    EXPECT_EQ(0u, leafClip("Base.Stand"));
    EXPECT_EQ(1u, leafClip("Legs.Walk"));
    EXPECT_EQ(0u, leafClip("Legs.Rest"));
    // Asked again, the file's assets are reused.
    EXPECT_EQ(controller, Make("Walker"));
    EXPECT_EQ(static_cast<Object*>(clips[0].Get()), Make("Sway"));
    EXPECT_EQ(3u, objects.size());
}

TEST_F(AnimationAuthoringTest, ClipFramesSampleTheKeysAtTheFrameRate)
{
    Read({{"Step", kStep}, {"Sway", kSway}});
    auto* step = static_cast<AnimationClip*>(Make("Step"));
    ASSERT_NE(nullptr, step);
    const ClipMuscleConstant& muscle = *step->GetMuscleClipConstant();
    EXPECT_FLOAT_EQ(1.0f, muscle.m_StopTime);
    EXPECT_FALSE(muscle.m_LoopTime);
    const DenseClip& dense = muscle.m_Clip->m_DenseClip;
    ASSERT_EQ(5, dense.m_FrameCount);
    ASSERT_EQ(6u, dense.m_CurveCount);
    EXPECT_FLOAT_EQ(4.0f, dense.m_SampleRate);
    const float expectedX[5] = {0.0f, 0.5f, 1.0f, 1.0f, 1.0f};
    const float expectedY[5] = {0.0f, 1.0f, 2.0f, 2.0f, 2.0f};
    for (int f = 0; f < 5; ++f)
    {
        EXPECT_FLOAT_EQ(expectedX[f], dense.m_SampleArray[f * 6 + 0]) << f;
        EXPECT_FLOAT_EQ(expectedY[f], dense.m_SampleArray[f * 6 + 1]) << f;
        EXPECT_FLOAT_EQ(1.0f, dense.m_SampleArray[f * 6 + 3]) << f;
    }
    const auto& bindings = step->GetBindingConstant().genericBindings;
    ASSERT_EQ(2u, bindings.size());
    EXPECT_EQ(Hash("Leg"), bindings[0].path);
    EXPECT_EQ(1u, bindings[0].attribute);
    EXPECT_EQ(0u, bindings[1].path);
    EXPECT_EQ(3u, bindings[1].attribute);
    // Events in time order, with their arguments.
    const auto& events = step->GetEvents();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ("Early", events[0].functionName);
    EXPECT_EQ("x", events[0].data);
    EXPECT_EQ(4, events[0].intParameter);
    EXPECT_EQ("Late", events[1].functionName);

    auto* sway = static_cast<AnimationClip*>(Make("Sway"));
    ASSERT_NE(nullptr, sway);
    EXPECT_TRUE(sway->GetMuscleClipConstant()->m_LoopTime);
    EXPECT_EQ(uint32_t(StringToHash("Body/Arm")), sway->GetBindingConstant().genericBindings[0].path);
}

TEST(AnimationCurveSampling, ARotationKeyIsTurnedIntoAQuaternionAboutTheDepthAxis)
{
    AnimationCurveSource curve;
    curve.property = AnimationCurveSource::kRotation;
    curve.keys = {{0.0f, 0.0f}, {1.0f, 180.0f}};
    float q[4];
    SampleAnimationCurve(curve, 0.5f, q);
    EXPECT_NEAR(0.0f, q[0], 1e-6f);
    EXPECT_NEAR(0.0f, q[1], 1e-6f);
    EXPECT_NEAR(std::sqrt(0.5f), q[2], 1e-6f);
    EXPECT_NEAR(std::sqrt(0.5f), q[3], 1e-6f);
    // Held beyond the keys.
    SampleAnimationCurve(curve, 2.0f, q);
    EXPECT_NEAR(1.0f, q[2], 1e-6f);
}

struct BadSource
{
    const char* text;
    const char* place;
};

class AnimationSourceErrors : public ::testing::TestWithParam<BadSource>
{
};

TEST_P(AnimationSourceErrors, NameTheFileAndThePlace)
{
    AnimationSource source;
    std::string error;
    EXPECT_FALSE(ReadAnimationSource(GetParam().text, std::strlen(GetParam().text), "Bad.json", source, error));
    EXPECT_EQ(0u, error.find(std::string("Bad.json: ") + GetParam().place)) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, AnimationSourceErrors,
    ::testing::Values(
        BadSource{R"({"clip": {}, "controller": {}})", "an animation file holds one"},
        BadSource{R"({"controller": {"layers": [{"name": "L", "states": [{"name": "L.A", "colour": 1}]}]}})",
                  "controller.layers[0].states[0]: unknown key \"colour\""},
        BadSource{R"({"controller": {"parameters": [{"name": "p", "type": "vector"}], "layers": []}})",
                  "controller.parameters[0].type"},
        BadSource{R"({"controller": {"parameters": [{"name": "p", "type": "int", "default": 0.5}], "layers": []}})",
                  "controller.parameters[0].default"},
        BadSource{R"({"controller": {"layers": []}})", "controller: a controller has at least one layer"},
        BadSource{R"({"controller": {"layers": [{"name": "L", "states": [{"name": "Alone"}]}]}})",
                  "controller.layers[0].states[0].name"},
        BadSource{R"({"controller": {"layers": [{"name": "L", "states": [{"name": "L.A"}, {"name": "L.A"}]}]}})",
                  "controller.layers[0].states[1]: the state \"L.A\" is defined twice"},
        BadSource{R"({"controller": {"layers": [{"name": "L", "states": [{"name": "L.A", "transitions": [{"to": "L.B"}]}]}]}})",
                  "controller.layers[0].states[0].transitions[0].to: no state \"L.B\""},
        BadSource{R"({"controller": {"layers": [{"name": "L", "states": [{"name": "L.A", "transitions": [
                     {"to": "L.A", "conditions": [{"parameter": "gone", "mode": "if"}]}]}]}]}})",
                  "controller.layers[0].states[0].transitions[0].conditions[0].parameter: no parameter \"gone\""},
        BadSource{R"({"controller": {"parameters": [{"name": "p", "type": "bool"}], "layers": [{"name": "L", "states": [
                     {"name": "L.A", "transitions": [{"to": "L.A", "conditions": [{"parameter": "p", "mode": "above"}]}]}]}]}})",
                  "controller.layers[0].states[0].transitions[0].conditions[0].mode"},
        BadSource{R"({"controller": {"layers": [{"name": "L", "defaultState": "L.Z", "states": [{"name": "L.A"}]}]}})",
                  "controller.layers[0].defaultState: no state \"L.Z\""},
        BadSource{R"({"clip": {"curves": [{"property": "colour", "keys": [[0, 1, 1, 1]]}]}})", "clip.curves[0].property"},
        BadSource{R"({"clip": {"curves": [{"property": "position", "keys": [[0, 1, 1]]}]}})", "clip.curves[0].keys[0]"},
        BadSource{R"({"clip": {"curves": [{"property": "rotation", "keys": [[0.5, 1], [0.5, 2]]}]}})",
                  "clip.curves[0].keys[1]: key times start at 0 or later and rise"},
        BadSource{R"({"clip": {"length": 0.5, "events": [{"time": 1, "function": "F"}]}})", "clip.length"},
        BadSource{R"({"clip": {"events": [{"time": 0, "function": "F"}]}})", "clip: a clip lasts longer than 0 s"},
        BadSource{R"({"clip": {"length": 1, "sampleRate": 0}})", "clip.sampleRate"},
        BadSource{R"({"clip": {"length": 1, "loop": 1}})", "clip.loop: takes true or false"}));

TEST(AnimationSourceFolder, AStateNamingAClipTheFolderLacksIsAnError)
{
    const std::filesystem::path folder =
        std::filesystem::path(std::getenv("ORVEX_TEST_TMP") ? std::getenv("ORVEX_TEST_TMP") : "/tmp") /
        "animation-sources-missing-clip";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Walker.json") << R"({"controller": {"layers": [{"name": "L", "states": [
        {"name": "L.A", "clip": "Gone"}]}]}})";
    std::map<std::string, AnimationSource> sources;
    std::string error;
    EXPECT_FALSE(LoadAnimationSources(folder.string(), sources, error));
    EXPECT_NE(std::string::npos, error.find("Walker.json: controller.layers[0].states[0].clip: no clip \"Gone\"")) << error;
    std::filesystem::remove_all(folder);
}

// The shipped footballer: every parameter his animation driver writes, with its kind, and
// every state and the one transition it compares, on layer 0.
TEST_F(AnimationAuthoringTest, TheShippedFootballerControllerHoldsWhatHisAnimationDriverUses)
{
    std::string error;
    ASSERT_TRUE(LoadAnimationSources(std::string(ORVEX_CONTENT_FOLDER) + "/Animations", sources, error)) << error;
    auto* controller = static_cast<AnimatorController*>(Make("Footballer"));
    ASSERT_NE(nullptr, controller);
    const ControllerConstant& blob = *controller->GetControllerConstant();
    const ValueArrayConstant& values = *blob.m_Values;
    const std::pair<const char*, uint32_t> parameters[] = {
        {"landing", kBoolType},          {"falling", kBoolType},          {"yDistanceToBall", kFloatType},
        {"randomIdle", kIntType},        {"xDistanceToBall", kFloatType}, {"xDistanceToBallAbs", kFloatType},
        {"yDistanceToFloor", kFloatType}, {"isFacingTheBall", kBoolType}, {"startMoving", kBoolType},
        {"startShooting", kTriggerType}, {"shootDirection", kIntType},    {"random", kFloatType},
        {"startCelebrating", kBoolType}, {"slideReset", kBoolType},       {"startDepression", kTriggerType},
        {"pickupFoot", kBoolType},       {"ban", kTriggerType},           {"gettingBanned", kBoolType},
        {"cancelBan", kTriggerType},     {"randomStrike", kIntType},      {"startStrike", kTriggerType}};
    for (const auto& [name, type] : parameters)
    {
        bool found = false;
        for (uint32_t i = 0; i < values.m_ValueArray.count; ++i)
            if (values.m_ValueArray[i].m_ID == Hash(name))
            {
                found = true;
                EXPECT_EQ(type, values.m_ValueArray[i].m_Type) << name;
            }
        EXPECT_TRUE(found) << name;
    }
    ASSERT_EQ(0u, blob.m_LayerArray[0]->m_StateMachineIndex);
    for (const char* state :
         {"Foreground.Run", "Foreground.Jump", "Foreground.Falling", "Foreground.Walk", "Foreground.Ground Slide Kick",
          "Base.Celebrate Run", "Base.Celebrate Jump", "Base.Celebrate Slide Start", "Base.Celebrate Slide Run",
          "Base.Celebrate Slide"})
        EXPECT_NE(nullptr, State(blob, Hash(state))) << state;
    bool slide = false;
    const StateMachineConstant& machine = *blob.m_StateMachineArray[0];
    for (uint32_t s = 0; s < machine.m_StateConstantArray.count; ++s)
        for (uint32_t t = 0; t < machine.m_StateConstantArray[s]->m_TransitionConstantArray.count; ++t)
            slide = slide || machine.m_StateConstantArray[s]->m_TransitionConstantArray[t]->m_ID ==
                                 Hash("Foreground.Celebrate -> Foreground.Celebrate Slide Start");
    EXPECT_TRUE(slide);
}
} // namespace
} // namespace AnimationAuthoringTestsFile
