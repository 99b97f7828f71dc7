// Arbitrary bytes as an animation source: a controller or a clip. Invariants: reading never
// crashes; a refused file names the file and says why; an accepted one holds records of the
// form the controller and clip authoring rely on.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include "Tools/PlayerDataBuilder/AnimationSources.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void CheckController(const AnimatorControllerSource& controller)
{
    std::set<std::string> parameters;
    for (const AnimationParameterSource& parameter : controller.parameters)
        Check(parameters.insert(parameter.name).second && !parameter.name.empty(), "parameters have names of their own");
    Check(!controller.layers.empty(), "a controller has a layer");
    for (const AnimationLayerSource& layer : controller.layers)
    {
        Check(!layer.states.empty(), "a layer has a state");
        std::set<std::string> paths;
        for (const AnimationStateSource& state : layer.states)
        {
            const size_t dot = state.path.rfind('.');
            Check(dot != std::string::npos && dot > 0 && dot + 1 < state.path.size(), "a state is Machine.State");
            Check(paths.insert(state.path).second, "states have paths of their own");
        }
        Check(layer.defaultState.empty() || paths.count(layer.defaultState) == 1, "the default state is there");
        const auto checkTransition = [&](const AnimationTransitionSource& transition) {
            Check(paths.count(transition.to) == 1, "a transition leads to a state of its layer");
            Check(transition.duration >= 0.0f && transition.exitTime >= 0.0f, "times are not negative");
            for (const AnimationConditionSource& condition : transition.conditions)
                Check(parameters.count(condition.parameter) == 1, "a condition tests a parameter");
        };
        for (const AnimationStateSource& state : layer.states)
            for (const AnimationTransitionSource& transition : state.transitions)
                checkTransition(transition);
        for (const AnimationTransitionSource& transition : layer.anyState)
            checkTransition(transition);
    }
}

void CheckClip(const AnimationClipSource& clip)
{
    Check(clip.length > 0.0f, "a clip lasts");
    Check(clip.sampleRate >= 1.0f && clip.sampleRate <= 240.0f, "the frame rate is in range");
    for (const AnimationCurveSource& curve : clip.curves)
    {
        Check(!curve.keys.empty(), "a curve has a key");
        const size_t width = curve.property == AnimationCurveSource::kRotation ? 2 : 4;
        float last = -1.0f;
        for (const auto& key : curve.keys)
        {
            Check(key.size() == width, "a key has its values");
            Check(key[0] > last && key[0] <= clip.length, "key times rise within the clip");
            last = key[0];
        }
    }
    for (const AnimationEventSource& event : clip.events)
        Check(!event.function.empty() && event.time >= 0.0f && event.time <= clip.length, "an event calls within the clip");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AnimationSource source;
    std::string error;
    if (!ReadAnimationSource(reinterpret_cast<const char*>(data), size, "Animations/Fuzz.json", source, error))
    {
        Check(error.rfind("Animations/Fuzz.json: ", 0) == 0 && error.size() > 22, "a refusal names the file");
        return 0;
    }
    if (source.kind == AnimationSource::kController)
        CheckController(source.controller);
    else
        CheckClip(source.clip);
    return 0;
}
