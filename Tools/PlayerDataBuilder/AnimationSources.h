#pragma once
// The readable sources of animator controllers and animation clips ("Animations/<name>.json",
// one "controller" or one "clip" each), read and checked in form into plain records; fields
// take them as {"asset": name}.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct AnimationConditionSource
{
    std::string parameter;
    // The controller's condition mode (if, if not, greater, less, equals, not equal).
    uint32_t mode = 0;
    float threshold = 0.0f;
};

struct AnimationTransitionSource
{
    // The destination state's path ("Foreground.Run").
    std::string to;
    // The transition's own name, hashed as its user name; empty: none.
    std::string userName;
    float duration = 0.0f;
    float offset = 0.0f;
    float exitTime = 0.9f;
    bool hasExitTime = false;
    bool fixedDuration = false;
    int32_t interruption = 0;
    bool orderedInterruption = true;
    bool canTransitionToSelf = false;
    std::vector<AnimationConditionSource> conditions;
    std::string where;
};

struct AnimationStateSource
{
    // "Machine.State": the state machine it sits in (its layer's own, named after the layer,
    // or a sub-state machine) and its name.
    std::string path;
    // The clip it plays; empty: none.
    std::string clip;
    float speed = 1.0f;
    bool loop = false;
    float cycleOffset = 0.0f;
    std::string speedParameter;
    std::string tag;
    bool writeDefaultValues = true;
    std::vector<AnimationTransitionSource> transitions;
    std::string where;
};

struct AnimationLayerSource
{
    std::string name;
    // A path of its states; empty: the first.
    std::string defaultState;
    float weight = 1.0f;
    // 0 override, 1 additive.
    int32_t blending = 0;
    std::vector<AnimationStateSource> states;
    std::vector<AnimationTransitionSource> anyState;
    std::string where;
};

struct AnimationParameterSource
{
    std::string name;
    // The controller's value type (float, int, bool, trigger).
    uint32_t type = 0;
    float value = 0.0f;
};

struct AnimatorControllerSource
{
    std::vector<AnimationParameterSource> parameters;
    std::vector<AnimationLayerSource> layers;
};

// Keys of one transform property of the object at a path below the animator's.
struct AnimationCurveSource
{
    enum Property
    {
        kPosition = 1,
        kRotation = 2,
        kScale = 3,
    };
    // Slash-separated names below the animator's object; empty: the object itself.
    std::string path;
    Property property = kPosition;
    // Each key: its time, then x, y, z (a rotation: degrees about the depth axis).
    std::vector<std::vector<float>> keys;
};

struct AnimationEventSource
{
    float time = 0.0f;
    std::string function;
    std::string data;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
};

struct AnimationClipSource
{
    // Seconds; the last key or event when not given.
    float length = 0.0f;
    float sampleRate = 30.0f;
    bool loop = false;
    std::vector<AnimationCurveSource> curves;
    std::vector<AnimationEventSource> events;
};

struct AnimationSource
{
    enum Kind
    {
        kController,
        kClip,
    };
    Kind kind = kController;
    std::string file;
    AnimatorControllerSource controller;
    AnimationClipSource clip;
};

// One source file; false with the file, the place in it and the reason.
bool ReadAnimationSource(const char* text, size_t size, const std::string& fileName, AnimationSource& source,
                         std::string& error);
// Every ".json" file of the folder (none when it is missing), by name; then each controller's
// states must name clips among them. False with the file, the place and the reason.
bool LoadAnimationSources(const std::string& folder, std::map<std::string, AnimationSource>& sources,
                          std::string& error);
