#pragma once
// A child of a menu object by name or path; null when the parent or the child is missing.
#include "ScriptAPI/GameObject.h"

namespace Game
{
Ref<OrvexEngine::GameObject> FindChildObject(const Ref<OrvexEngine::GameObject>& parent, const char* path);

template <class T> Ref<T> FindChildComponent(const Ref<OrvexEngine::GameObject>& parent, const char* path)
{
    Ref<OrvexEngine::GameObject> child = FindChildObject(parent, path);
    return child ? child->template GetComponent<T>() : Ref<T>();
}
} // namespace Game
