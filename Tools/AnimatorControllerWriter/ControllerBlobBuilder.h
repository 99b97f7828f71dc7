#pragma once
// Builds compiled controller blobs from plain tables: parameters by name, state machines
// with states, blend trees, transitions and selectors, and layers. Every record is made in
// the given allocator, as a loaded controller's would be. The data builder compiles the
// sources' controllers with it; tests build theirs with it.
#include <cstdint>
#include <vector>
#include "Runtime/Animation/Controller/ControllerConstant.h"

namespace controllerrows
{
using namespace strovan::animation;

struct ParameterRow
{
    const char* name;
    uint32_t type;
    float value = 0.0f; // bools and triggers: non-zero is true; ints: truncated
};

struct ConditionRow
{
    uint32_t mode;
    const char* parameter;
    float threshold = 0.0f;
};

struct TransitionRow
{
    uint32_t destination = 0;
    float duration = 0.0f;
    float offset = 0.0f;
    float exitTime = 0.9f;
    bool hasExitTime = false;
    bool fixedDuration = false;
    int32_t interruption = 0;
    std::vector<ConditionRow> conditions;
    bool orderedInterruption = true;
    bool canTransitionToSelf = false;
    // The names its IDs hash; null: 0.
    const char* name = nullptr;
    const char* fullPath = nullptr;
    const char* userName = nullptr;
};

struct NodeRow
{
    uint32_t blendType = 0;
    const char* parameter = nullptr;
    const char* parameterY = nullptr;
    std::vector<uint32_t> children;
    std::vector<float> thresholds;
    std::vector<strovan::animation::Vector2f> positions;
    std::vector<const char*> directParameters;
    bool normalized = false;
    uint32_t clipID = 0xFFFFFFFFu;
    float duration = 1.0f; // a leaf's clip length multiplier
    float cycleOffset = 0.0f;
};

// A leaf node playing the clip.
inline NodeRow Leaf(uint32_t clipID)
{
    NodeRow leaf;
    leaf.clipID = clipID;
    return leaf;
}

// A 1D blend by the float parameter between two leaves at thresholds 0 and 1.
inline std::vector<NodeRow> LinearBlend(const char* parameter, uint32_t firstClipID, uint32_t secondClipID)
{
    NodeRow root;
    root.parameter = parameter;
    root.children = {1, 2};
    root.thresholds = {0.0f, 1.0f};
    return {root, Leaf(firstClipID), Leaf(secondClipID)};
}

struct StateRow
{
    explicit StateRow(const char* stateName) : name(stateName) {}
    const char* name;
    std::vector<NodeRow> tree; // empty: the state plays nothing
    std::vector<TransitionRow> transitions;
    float speed = 1.0f;
    bool loop = false;
    float cycleOffset = 0.0f;
    const char* speedParameter = nullptr;
    bool writeDefaultValues = true;
    // The path and full path its IDs hash; null: the name. The tag; null: none.
    const char* path = nullptr;
    const char* fullPath = nullptr;
    const char* tag = nullptr;
};

struct SelectorTransitionRow
{
    uint32_t destination;
    std::vector<ConditionRow> conditions;
};

struct SelectorRow
{
    bool isEntry = true;
    std::vector<SelectorTransitionRow> transitions;
};

struct StateMachineRow
{
    std::vector<StateRow> states;
    std::vector<TransitionRow> anyState;
    std::vector<SelectorRow> selectors;
    uint32_t defaultState = 0;
    uint32_t motionSetCount = 1;
};

struct LayerRow
{
    uint32_t stateMachine = 0;
    uint32_t motionSet = 0;
    int32_t blending = 0;
    float weight = 1.0f;
};

struct ControllerRows
{
    std::vector<ParameterRow> parameters;
    std::vector<StateMachineRow> machines;
    std::vector<LayerRow> layers;
};

// The blob, or null when the allocator refused. Each state's motion sets all play its tree;
// leaves are numbered controller-wide in state order.
ControllerConstant* BuildControllerConstant(const ControllerRows& rows, strovan::memory::Allocator& allocator);
// The ID the builder gives a parameter or state name.
uint32_t NameID(const char* name);
} // namespace controllerrows
