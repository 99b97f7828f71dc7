#include "Tools/PlayerDataBuilder/AnimatorControllerAuthoring.h"
#include <deque>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Tools/AnimatorControllerWriter/ControllerBlobBuilder.h"
#include "Tools/PlayerDataBuilder/AnimationClipAuthoring.h"

namespace
{
using namespace controllerrows;

// The names of one controller's IDs, kept while its rows point at them.
class Names
{
public:
    explicit Names(std::map<uint32_t, std::string>& table) : m_Table(table) {}
    const char* Add(const std::string& name)
    {
        m_Kept.push_back(name);
        m_Table.emplace(NameID(name.c_str()), name);
        return m_Kept.back().c_str();
    }

private:
    std::deque<std::string> m_Kept;
    std::map<uint32_t, std::string>& m_Table;
};

// The path under the layer: the layer's own machine is named after it.
std::string FullPath(const AnimationLayerSource& layer, const std::string& path)
{
    return path.compare(0, layer.name.size() + 1, layer.name + ".") == 0 ? path : layer.name + "." + path;
}

uint32_t StateIndex(const AnimationLayerSource& layer, const std::string& path)
{
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].path == path)
            return uint32_t(i);
    return 0;
}

TransitionRow Transition(const AnimationLayerSource& layer, const AnimationTransitionSource& source,
                         const std::string* from, Names& names)
{
    TransitionRow row;
    row.destination = StateIndex(layer, source.to);
    row.duration = source.duration;
    row.offset = source.offset;
    row.exitTime = source.exitTime;
    row.hasExitTime = source.hasExitTime;
    row.fixedDuration = source.fixedDuration;
    row.interruption = source.interruption;
    row.orderedInterruption = source.orderedInterruption;
    row.canTransitionToSelf = source.canTransitionToSelf;
    for (const AnimationConditionSource& condition : source.conditions)
        row.conditions.push_back(ConditionRow{condition.mode, names.Add(condition.parameter), condition.threshold});
    const std::string start = from != nullptr ? *from : "AnyState";
    row.name = names.Add(start + " -> " + source.to);
    row.fullPath = names.Add((from != nullptr ? FullPath(layer, *from) : start) + " -> " + FullPath(layer, source.to));
    if (!source.userName.empty())
        row.userName = names.Add(source.userName);
    return row;
}

Object* MakeController(const std::string& name, const AnimationSource& source,
                       const std::map<std::string, AnimationSource>& sources, std::map<std::string, Object*>& made,
                       std::vector<Object*>& objects, std::string& error)
{
    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
    if (controller == nullptr)
    {
        error = source.file + ": the controller cannot be made";
        return nullptr;
    }
    controller->Reset();
    controller->SetName(name.c_str());
    InitializeNameHashTable();
    Names names(controller->GetTOS());
    ControllerRows rows;
    for (const AnimationParameterSource& parameter : source.controller.parameters)
        rows.parameters.push_back(ParameterRow{names.Add(parameter.name), parameter.type, parameter.value});
    // Each clip once, in the order the states first play it; a leaf plays its index.
    std::vector<std::string> clips;
    bool ok = true;
    for (size_t l = 0; l < source.controller.layers.size() && ok; ++l)
    {
        const AnimationLayerSource& layer = source.controller.layers[l];
        StateMachineRow machine;
        machine.defaultState = layer.defaultState.empty() ? 0 : StateIndex(layer, layer.defaultState);
        for (const AnimationStateSource& state : layer.states)
        {
            StateRow row(names.Add(state.path.substr(state.path.rfind('.') + 1)));
            row.path = names.Add(state.path);
            row.fullPath = names.Add(FullPath(layer, state.path));
            row.tag = state.tag.empty() ? nullptr : names.Add(state.tag);
            row.speed = state.speed;
            row.loop = state.loop;
            row.cycleOffset = state.cycleOffset;
            row.speedParameter = state.speedParameter.empty() ? nullptr : names.Add(state.speedParameter);
            row.writeDefaultValues = state.writeDefaultValues;
            if (!state.clip.empty())
            {
                size_t index = 0;
                while (index < clips.size() && clips[index] != state.clip)
                    ++index;
                if (index == clips.size())
                    clips.push_back(state.clip);
                row.tree = {Leaf(uint32_t(index))};
            }
            for (const AnimationTransitionSource& transition : state.transitions)
                row.transitions.push_back(Transition(layer, transition, &state.path, names));
            machine.states.push_back(std::move(row));
        }
        for (const AnimationTransitionSource& transition : layer.anyState)
            machine.anyState.push_back(Transition(layer, transition, nullptr, names));
        rows.machines.push_back(std::move(machine));
        LayerRow layerRow;
        layerRow.stateMachine = uint32_t(l);
        layerRow.blending = layer.blending;
        layerRow.weight = layer.weight;
        rows.layers.push_back(layerRow);
        names.Add(layer.name);
    }
    for (const std::string& clip : clips)
    {
        Object* asset = MakeAnimationAsset(clip, sources, made, objects, error);
        if (asset == nullptr)
        {
            DestroySingleObject(controller);
            return nullptr;
        }
        controller->GetAnimationClipsForWriting().push_back(PPtr<AnimationClip>(static_cast<AnimationClip*>(asset)));
    }
    strovan::memory::ChainedAllocator allocator(4096);
    controller->SetControllerConstant(BuildControllerConstant(rows, allocator));
    if (controller->GetControllerConstant() == nullptr)
    {
        DestroySingleObject(controller);
        error = source.file + ": the controller cannot be compiled";
        return nullptr;
    }
    return controller;
}
} // namespace

Object* MakeAnimationAsset(const std::string& name, const std::map<std::string, AnimationSource>& sources,
                           std::map<std::string, Object*>& made, std::vector<Object*>& objects, std::string& error)
{
    if (auto existing = made.find(name); existing != made.end())
        return existing->second;
    auto source = sources.find(name);
    if (source == sources.end())
    {
        error = "no animation source " + name;
        return nullptr;
    }
    Object* asset = source->second.kind == AnimationSource::kClip
                        ? MakeAnimationClip(name, source->second, error)
                        : MakeController(name, source->second, sources, made, objects, error);
    if (asset == nullptr)
        return nullptr;
    made[name] = asset;
    objects.push_back(asset);
    return asset;
}
