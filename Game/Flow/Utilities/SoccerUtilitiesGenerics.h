#pragma once
// The generic helpers of SoccerUtilities: random picks from arrays and dictionaries, a
// dictionary from key-value pairs and a fresh copy of a component's class.
#include <iterator>
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Random.h"

namespace Game
{
template <class T> T SoccerUtilities::GetRandomValueFromArray(const ScriptArray<T>& values)
{
    if (values.IsNull())
        throw NullReferenceException("The array to pick from is null.");
    if (values.Length() == 0)
        return T();
    return values.Get(OrvexEngine::Random::Range(0, values.Length()));
}

template <class T> T SoccerUtilities::GetRandomValue(const ScriptArray<T>& values)
{
    return GetRandomValueFromArray(values);
}

template <class Dictionary>
typename Dictionary::key_type SoccerUtilities::GetRandomKeyFromDictionary(const Dictionary& dictionary)
{
    if (dictionary.empty())
        throw ArgumentOutOfRangeException("The dictionary to pick a key from is empty.");
    auto picked = dictionary.begin();
    std::advance(picked, OrvexEngine::Random::Range(0, int32_t(dictionary.size())));
    return picked->first;
}

template <class K, class V>
std::map<K, V> SoccerUtilities::DictionaryFromKeyValuePairs(const std::vector<std::pair<K, V>>& kvps)
{
    std::map<K, V> made;
    for (const std::pair<K, V>& pair : kvps)
        if (!made.insert(pair).second)
            throw ArgumentException("An item with the same key has already been added.");
    return made;
}

template <class T>
Ref<T> SoccerUtilities::CopyComponent(const Ref<T>& original, const Ref<OrvexEngine::GameObject>& destination)
{
    if (!original)
        throw NullReferenceException("The component to copy is null.");
    if (!destination)
        throw NullReferenceException("The game object to copy the component to is null.");
    return OrvexEngine::CastObject<T>(destination->AddComponent(original->GetScriptingClass()));
}
} // namespace Game
