#include "Tools/PlayerDataBuilder/AnimationSources.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include "Runtime/Animation/Controller/StateMachineConstant.h"
#include "Runtime/Animation/Controller/ValueArray.h"
#include "Tools/PlayerDataBuilder/ContentSource.h"

namespace
{
using namespace strovan::animation;

class Reader
{
public:
    Reader(const std::string& fileName, std::string& error) : m_FileName(fileName), m_Error(error) {}

    bool Fail(const std::string& where, const std::string& reason)
    {
        m_Error = m_FileName + (where.empty() ? "" : ": " + where) + ": " + reason;
        return false;
    }

    // An object of the keys; false on another kind of value or an unknown key.
    bool Object(const ContentValue& value, const std::string& where, std::initializer_list<const char*> keys)
    {
        if (value.kind != ContentValue::kObject)
            return Fail(where, "is not an object");
        for (const ContentMember& member : value.members)
            if (std::find_if(keys.begin(), keys.end(), [&](const char* key) { return member.name == key; }) == keys.end())
                return Fail(where, "unknown key \"" + member.name + "\"");
        return true;
    }

    bool String(const ContentValue& object, const char* key, const std::string& where, std::string& out, bool required)
    {
        const ContentValue* value = FindContentMember(object, key);
        if (value == nullptr)
            return !required || Fail(where, std::string("\"") + key + "\" is missing");
        if (value->kind != ContentValue::kString || value->text.empty())
            return Fail(where + "." + key, "is not a name");
        out = value->text;
        return true;
    }

    bool Number(const ContentValue& object, const char* key, const std::string& where, float& out)
    {
        const ContentValue* value = FindContentMember(object, key);
        if (value == nullptr)
            return true;
        if (value->kind != ContentValue::kNumber || std::fabs(value->number) > 1e30)
            return Fail(where + "." + key, "is not a number");
        out = float(value->number);
        return true;
    }

    bool NonNegative(const ContentValue& object, const char* key, const std::string& where, float& out)
    {
        if (!Number(object, key, where, out))
            return false;
        return out >= 0.0f || Fail(where + "." + key, "is below 0");
    }

    bool Integer(const ContentValue& object, const char* key, const std::string& where, int32_t& out)
    {
        const ContentValue* value = FindContentMember(object, key);
        if (value == nullptr)
            return true;
        if (value->kind != ContentValue::kNumber || !value->isInteger || value->integer < INT32_MIN ||
            value->integer > INT32_MAX)
            return Fail(where + "." + key, "is not a whole number");
        out = int32_t(value->integer);
        return true;
    }

    bool Bool(const ContentValue& object, const char* key, const std::string& where, bool& out)
    {
        const ContentValue* value = FindContentMember(object, key);
        if (value == nullptr)
            return true;
        if (value->kind != ContentValue::kBool)
            return Fail(where + "." + key, "takes true or false");
        out = value->boolean;
        return true;
    }

    // The array under the key (none: empty), each item an object.
    bool Items(const ContentValue& object, const char* key, const std::string& where, std::vector<const ContentValue*>& out)
    {
        out.clear();
        const ContentValue* value = FindContentMember(object, key);
        if (value == nullptr)
            return true;
        if (value->kind != ContentValue::kArray)
            return Fail(where + "." + key, "is not an array");
        for (const ContentValue& item : value->items)
            out.push_back(&item);
        return true;
    }

    bool Controller(const ContentValue& body, AnimatorControllerSource& out)
    {
        if (!Object(body, "controller", {"parameters", "layers"}))
            return false;
        std::vector<const ContentValue*> items;
        if (!Items(body, "parameters", "controller", items))
            return false;
        std::set<std::string> names;
        for (size_t i = 0; i < items.size(); ++i)
        {
            const std::string where = "controller.parameters[" + std::to_string(i) + "]";
            AnimationParameterSource parameter;
            std::string type;
            if (!Object(*items[i], where, {"name", "type", "default"}) ||
                !String(*items[i], "name", where, parameter.name, true) || !String(*items[i], "type", where, type, true))
                return false;
            static const std::pair<const char*, uint32_t> kTypes[] = {
                {"float", kFloatType}, {"int", kIntType}, {"bool", kBoolType}, {"trigger", kTriggerType}};
            auto known = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const auto& t) { return type == t.first; });
            if (known == std::end(kTypes))
                return Fail(where + ".type", "is \"float\", \"int\", \"bool\" or \"trigger\", not \"" + type + "\"");
            parameter.type = known->second;
            if (const ContentValue* value = FindContentMember(*items[i], "default"))
            {
                const bool flag = parameter.type == kBoolType || parameter.type == kTriggerType;
                if (flag ? value->kind != ContentValue::kBool
                         : value->kind != ContentValue::kNumber || (parameter.type == kIntType && !value->isInteger))
                    return Fail(where + ".default", "does not fit a " + type + " parameter");
                parameter.value = flag ? (value->boolean ? 1.0f : 0.0f) : float(value->number);
            }
            if (!names.insert(parameter.name).second)
                return Fail(where, "the parameter \"" + parameter.name + "\" is defined twice");
            out.parameters.push_back(parameter);
        }
        if (!Items(body, "layers", "controller", items))
            return false;
        if (items.empty())
            return Fail("controller", "a controller has at least one layer");
        for (size_t i = 0; i < items.size(); ++i)
        {
            AnimationLayerSource layer;
            if (!Layer(*items[i], "controller.layers[" + std::to_string(i) + "]", names, layer))
                return false;
            out.layers.push_back(std::move(layer));
        }
        return true;
    }

    bool Layer(const ContentValue& value, const std::string& where, const std::set<std::string>& parameters,
               AnimationLayerSource& layer)
    {
        layer.where = where;
        std::string blending;
        if (!Object(value, where, {"name", "defaultState", "weight", "blending", "states", "anyState"}) ||
            !String(value, "name", where, layer.name, true) ||
            !String(value, "defaultState", where, layer.defaultState, false) ||
            !NonNegative(value, "weight", where, layer.weight) || !String(value, "blending", where, blending, false))
            return false;
        if (!blending.empty() && blending != "override" && blending != "additive")
            return Fail(where + ".blending", "is \"override\" or \"additive\"");
        layer.blending = blending == "additive" ? 1 : 0;
        std::vector<const ContentValue*> items;
        if (!Items(value, "states", where, items))
            return false;
        if (items.empty())
            return Fail(where, "a layer has at least one state");
        std::set<std::string> paths;
        for (size_t i = 0; i < items.size(); ++i)
        {
            const std::string at = where + ".states[" + std::to_string(i) + "]";
            AnimationStateSource state;
            state.where = at;
            if (!Object(*items[i], at,
                        {"name", "clip", "speed", "loop", "cycleOffset", "speedParameter", "tag", "writeDefaultValues",
                         "transitions"}) ||
                !String(*items[i], "name", at, state.path, true) || !String(*items[i], "clip", at, state.clip, false) ||
                !Number(*items[i], "speed", at, state.speed) || !Bool(*items[i], "loop", at, state.loop) ||
                !Number(*items[i], "cycleOffset", at, state.cycleOffset) ||
                !String(*items[i], "speedParameter", at, state.speedParameter, false) ||
                !String(*items[i], "tag", at, state.tag, false) ||
                !Bool(*items[i], "writeDefaultValues", at, state.writeDefaultValues))
                return false;
            const size_t dot = state.path.rfind('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == state.path.size())
                return Fail(at + ".name", "a state is named \"Machine.State\", not \"" + state.path + "\"");
            if (!paths.insert(state.path).second)
                return Fail(at, "the state \"" + state.path + "\" is defined twice");
            if (!state.speedParameter.empty() && parameters.count(state.speedParameter) == 0)
                return Fail(at + ".speedParameter", "no parameter \"" + state.speedParameter + "\"");
            if (!Transitions(*items[i], at, parameters, state.transitions))
                return false;
            layer.states.push_back(std::move(state));
        }
        if (!Transitions(value, where, parameters, layer.anyState, "anyState"))
            return false;
        if (!layer.defaultState.empty() && paths.count(layer.defaultState) == 0)
            return Fail(where + ".defaultState", "no state \"" + layer.defaultState + "\" in the layer");
        for (const AnimationStateSource& state : layer.states)
            for (const AnimationTransitionSource& transition : state.transitions)
                if (paths.count(transition.to) == 0)
                    return Fail(transition.where + ".to", "no state \"" + transition.to + "\" in the layer");
        for (const AnimationTransitionSource& transition : layer.anyState)
            if (paths.count(transition.to) == 0)
                return Fail(transition.where + ".to", "no state \"" + transition.to + "\" in the layer");
        return true;
    }

    bool Transitions(const ContentValue& owner, const std::string& where, const std::set<std::string>& parameters,
                     std::vector<AnimationTransitionSource>& out, const char* key = "transitions")
    {
        std::vector<const ContentValue*> items;
        if (!Items(owner, key, where, items))
            return false;
        for (size_t i = 0; i < items.size(); ++i)
        {
            AnimationTransitionSource t;
            t.where = where + "." + key + "[" + std::to_string(i) + "]";
            const ContentValue& value = *items[i];
            if (!Object(value, t.where,
                        {"to", "name", "duration", "offset", "exitTime", "hasExitTime", "fixedDuration", "interruption",
                         "orderedInterruption", "canTransitionToSelf", "conditions"}) ||
                !String(value, "to", t.where, t.to, true) || !String(value, "name", t.where, t.userName, false) ||
                !NonNegative(value, "duration", t.where, t.duration) || !Number(value, "offset", t.where, t.offset) ||
                !NonNegative(value, "exitTime", t.where, t.exitTime) ||
                !Bool(value, "hasExitTime", t.where, t.hasExitTime) ||
                !Bool(value, "fixedDuration", t.where, t.fixedDuration) ||
                !Integer(value, "interruption", t.where, t.interruption) ||
                !Bool(value, "orderedInterruption", t.where, t.orderedInterruption) ||
                !Bool(value, "canTransitionToSelf", t.where, t.canTransitionToSelf))
                return false;
            if (t.interruption < kInterruptionNone || t.interruption > kInterruptionDestinationThenSource)
                return Fail(t.where + ".interruption", "is a whole number from 0 to 4");
            std::vector<const ContentValue*> conditions;
            if (!Items(value, "conditions", t.where, conditions))
                return false;
            for (size_t c = 0; c < conditions.size(); ++c)
            {
                const std::string at = t.where + ".conditions[" + std::to_string(c) + "]";
                AnimationConditionSource condition;
                std::string mode;
                if (!Object(*conditions[c], at, {"parameter", "mode", "threshold"}) ||
                    !String(*conditions[c], "parameter", at, condition.parameter, true) ||
                    !String(*conditions[c], "mode", at, mode, true) ||
                    !Number(*conditions[c], "threshold", at, condition.threshold))
                    return false;
                static const std::pair<const char*, uint32_t> kModes[] = {
                    {"if", kConditionIf},         {"ifNot", kConditionIfNot}, {"greater", kConditionGreater},
                    {"less", kConditionLess},     {"equals", kConditionEquals}, {"notEqual", kConditionNotEqual}};
                auto known = std::find_if(std::begin(kModes), std::end(kModes), [&](const auto& m) { return mode == m.first; });
                if (known == std::end(kModes))
                    return Fail(at + ".mode", "is \"if\", \"ifNot\", \"greater\", \"less\", \"equals\" or \"notEqual\"");
                if (parameters.count(condition.parameter) == 0)
                    return Fail(at + ".parameter", "no parameter \"" + condition.parameter + "\"");
                condition.mode = known->second;
                t.conditions.push_back(condition);
            }
            out.push_back(std::move(t));
        }
        return true;
    }

    bool Clip(const ContentValue& body, AnimationClipSource& out)
    {
        if (!Object(body, "clip", {"length", "sampleRate", "loop", "curves", "events"}) ||
            !NonNegative(body, "length", "clip", out.length) || !Number(body, "sampleRate", "clip", out.sampleRate) ||
            !Bool(body, "loop", "clip", out.loop))
            return false;
        if (!(out.sampleRate >= 1.0f && out.sampleRate <= 240.0f))
            return Fail("clip.sampleRate", "is from 1 to 240 frames a second");
        float last = 0.0f;
        std::vector<const ContentValue*> items;
        if (!Items(body, "curves", "clip", items))
            return false;
        for (size_t i = 0; i < items.size(); ++i)
        {
            const std::string where = "clip.curves[" + std::to_string(i) + "]";
            AnimationCurveSource curve;
            std::string property;
            if (!Object(*items[i], where, {"path", "property", "keys"}) || !String(*items[i], "property", where, property, true))
                return false;
            if (const ContentValue* path = FindContentMember(*items[i], "path"))
            {
                if (path->kind != ContentValue::kString)
                    return Fail(where + ".path", "is not a path");
                curve.path = path->text;
            }
            if (property != "position" && property != "rotation" && property != "scale")
                return Fail(where + ".property", "is \"position\", \"rotation\" or \"scale\"");
            curve.property = property == "position" ? AnimationCurveSource::kPosition
                             : property == "rotation" ? AnimationCurveSource::kRotation
                                                      : AnimationCurveSource::kScale;
            const size_t width = curve.property == AnimationCurveSource::kRotation ? 2 : 4;
            const ContentValue* keys = FindContentMember(*items[i], "keys");
            if (keys == nullptr || keys->kind != ContentValue::kArray || keys->items.empty())
                return Fail(where + ".keys", "a curve has at least one key");
            for (size_t k = 0; k < keys->items.size(); ++k)
            {
                const std::string at = where + ".keys[" + std::to_string(k) + "]";
                const ContentValue& key = keys->items[k];
                if (key.kind != ContentValue::kArray || key.items.size() != width)
                    return Fail(at, width == 2 ? "a rotation key is [time, degrees]" : "a key is [time, x, y, z]");
                std::vector<float> numbers;
                for (const ContentValue& number : key.items)
                {
                    if (number.kind != ContentValue::kNumber || std::fabs(number.number) > 1e30)
                        return Fail(at, "holds something other than a number");
                    numbers.push_back(float(number.number));
                }
                if (numbers[0] < 0.0f || (!curve.keys.empty() && numbers[0] <= curve.keys.back()[0]))
                    return Fail(at, "key times start at 0 or later and rise");
                last = std::max(last, numbers[0]);
                curve.keys.push_back(std::move(numbers));
            }
            out.curves.push_back(std::move(curve));
        }
        if (!Items(body, "events", "clip", items))
            return false;
        for (size_t i = 0; i < items.size(); ++i)
        {
            const std::string where = "clip.events[" + std::to_string(i) + "]";
            AnimationEventSource event;
            if (!Object(*items[i], where, {"time", "function", "data", "float", "int"}) ||
                !NonNegative(*items[i], "time", where, event.time) ||
                !String(*items[i], "function", where, event.function, true) ||
                !Number(*items[i], "float", where, event.floatParameter) ||
                !Integer(*items[i], "int", where, event.intParameter))
                return false;
            if (const ContentValue* data = FindContentMember(*items[i], "data"))
            {
                if (data->kind != ContentValue::kString)
                    return Fail(where + ".data", "is not a string");
                event.data = data->text;
            }
            last = std::max(last, event.time);
            out.events.push_back(std::move(event));
        }
        if (FindContentMember(body, "length") == nullptr)
            out.length = last;
        if (out.length <= 0.0f)
            return Fail("clip", "a clip lasts longer than 0 s: give its \"length\" or keys after 0");
        if (last > out.length)
            return Fail("clip.length", "keys and events lie after the clip's length");
        return true;
    }

private:
    const std::string& m_FileName;
    std::string& m_Error;
};
} // namespace

bool ReadAnimationSource(const char* text, size_t size, const std::string& fileName, AnimationSource& source,
                         std::string& error)
{
    ContentValue root;
    if (!ReadContentValueFile(text, size, fileName, root, error))
        return false;
    Reader reader(fileName, error);
    if (!reader.Object(root, "", {"controller", "clip"}) || root.members.size() != 1)
        return reader.Fail("", "an animation file holds one \"controller\" or one \"clip\"");
    source = AnimationSource();
    source.file = fileName;
    const ContentMember& body = root.members.front();
    if (body.name == "controller")
    {
        source.kind = AnimationSource::kController;
        return reader.Controller(body.value, source.controller);
    }
    source.kind = AnimationSource::kClip;
    return reader.Clip(body.value, source.clip);
}

bool LoadAnimationSources(const std::string& folder, std::map<std::string, AnimationSource>& sources,
                          std::string& error)
{
    std::vector<std::filesystem::path> files;
    std::error_code code;
    if (std::filesystem::is_directory(folder, code))
        for (const auto& entry : std::filesystem::directory_iterator(folder, code))
            if (entry.path().extension() == ".json")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& path : files)
    {
        std::string text;
        AnimationSource source;
        if (!ReadContentText(path.string(), text, error) ||
            !ReadAnimationSource(text.data(), text.size(), path.string(), source, error))
            return false;
        sources[path.stem().string()] = std::move(source);
    }
    for (const auto& [name, source] : sources)
        for (const AnimationLayerSource& layer : source.controller.layers)
            for (const AnimationStateSource& state : layer.states)
            {
                auto clip = sources.find(state.clip);
                if (!state.clip.empty() && (clip == sources.end() || clip->second.kind != AnimationSource::kClip))
                {
                    error = source.file + ": " + state.where + ".clip: no clip \"" + state.clip + "\" in " + folder;
                    return false;
                }
            }
    return true;
}
