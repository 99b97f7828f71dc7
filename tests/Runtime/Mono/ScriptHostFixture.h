#pragma once
// A script host over the test scripts: the script manager with the engine's and the
// game's assemblies, the time and delayed-call managers on a scripted clock, and game
// objects with script components that the fixture destroys again.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

class MonoBehaviour;
class MonoManager;
class MonoScript;
class TimeManager;
namespace Orvex
{
class GameObject;
}

namespace scripttest
{
class ScriptHostTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A game object (active unless told) with a Transform.
    Orvex::GameObject& MakeGameObject(const std::string& name, bool active = true);
    // A script asset of the class with that execution order.
    MonoScript& MakeScript(ManagedClass klass, int executionOrder = 0);
    // A script component added from code: bound at once, so Awake and OnEnable run now.
    MonoBehaviour& AddScript(Orvex::GameObject& gameObject, ManagedClass klass, int executionOrder = 0);
    // A script component as a file load makes it: its enabled flag and script reference set
    // first, then its after-load.
    MonoBehaviour& LoadScript(Orvex::GameObject& gameObject, ManagedClass klass, bool enabled,
                              int executionOrder = 0);

    // Objects a test loaded from files, last first: game objects with their hierarchies,
    // then whatever is left; made run-time objects first, so nothing is detached from a file.
    static void DestroyLoadedObjects(const std::vector<InstanceID>& loaded);

    // One frame of the player loop after the clock moved on by seconds.
    void RunFrame(double seconds = 0.02);
    // The log since the last call, cleared.
    std::vector<std::string> TakeLog();
    double GameTime() const;

    MonoManager* manager = nullptr;
    TimeManager* time = nullptr;

private:
    std::vector<InstanceID> m_Created;
};
} // namespace scripttest
