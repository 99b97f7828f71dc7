#pragma once
// A scene singleton over a component type: found in the loaded scene on first use.
#include <string>
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
template <class T> class Singleton : public OrvexEngine::MonoBehaviour
{
public:
    static Ref<T> get_Instance()
    {
        if (!FindInstance())
        {
            DebugQRT::LogError(ScriptString(std::string("There is no instance of ") + T::StaticClass()->GetName() +
                                            " in scene."));
            instance = nullptr;
        }
        return instance;
    }
    // The same lookup, silent for callers that do without the component when a scene has none.
    static Ref<T> FindInstance()
    {
        if (!instance)
            instance = OrvexEngine::Object::FindObjectOfType<T>();
        return instance;
    }
    void OnDestroy() { instance = nullptr; }

    static Ref<T> instance;
};
template <class T> Ref<T> Singleton<T>::instance;
} // namespace Game
