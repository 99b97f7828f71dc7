#pragma once
// The API objects tests: a script host with a tag manager, game objects made through the
// API (destroyed again after each test), and script classes of their own in "Game.dll".
#include <string>
#include <vector>
#include "ScriptAPI/EngineObjects.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"

class Object;

namespace Game
{
class ObjectsPlain : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ObjectsPlain)
};

// An interface known only to the class table, as the runtime keeps interfaces.
class IObjectsTarget : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(IObjectsTarget)
};

class ObjectsTarget : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ObjectsTarget)
};

// At most one per game object.
class ObjectsSingle : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ObjectsSingle)
};

class ObjectsSingleDerived : public ObjectsSingle
{
    ORVEX_SCRIPT_CLASS_BODY(ObjectsSingleDerived)
};

// Requires an ObjectsPlain.
class ObjectsNeedsPlain : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ObjectsNeedsPlain)
};

// Records the messages it receives as "<game object>.<method> <value>".
class ObjectsReceiver : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ObjectsReceiver)
public:
    void Hit(int32_t strength);
    void Ping();
};

// A script class that is no component.
class ObjectsNotComponent : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(ObjectsNotComponent)
};

void DefineObjectsTestClasses();
std::vector<std::string>& ObjectsMessages();
} // namespace Game

namespace objectstest
{
class ApiObjectsTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A game object made as script code makes one; destroyed after the test unless gone.
    Ref<OrvexEngine::GameObject> New(const char* name);
    // Keeps an object made otherwise (clones) for the clean-up.
    void Keep(const Ref<OrvexEngine::Object>& object);
    // Parents the game object's transform under the other's.
    static void Parent(const Ref<OrvexEngine::GameObject>& child, const Ref<OrvexEngine::GameObject>& parent);
    static Object* NativeOf(const Ref<OrvexEngine::Object>& object);
    // Every component class the tests add has a script asset.
    void MakeScripts();

private:
    std::vector<int32_t> m_Made;
    Object* m_PreviousTagManager = nullptr;
};

// The names of the elements, in order.
template <class T> std::vector<std::string> NamesOf(const ScriptArray<Ref<T>>& objects)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < objects.Length(); ++i)
        names.emplace_back(objects.Get(i)->get_name().View());
    return names;
}
} // namespace objectstest
