#include "ObjectsTestSupport.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

namespace
{
// Placeholders of the engine's component attributes, for a build that has none yet; the
// host finds attributes by their engine names.
class ObjectsRequireComponentStandIn : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(ObjectsRequireComponentStandIn)
};
class ObjectsDisallowMultipleStandIn : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(ObjectsDisallowMultipleStandIn)
};

ScriptingClass* EngineAttribute(const char* name, ScriptingClass* (*standIn)())
{
    if (ScriptingClass* real = ManagedClassFromName(FindScriptingImage(kEngineImageName), "OrvexEngine", name))
        return real;
    return standIn();
}
} // namespace

ORVEX_SCRIPT_CLASS(ObjectsRequireComponentStandIn, "Game.dll", "OrvexEngine", "RequireComponent", ScriptingObject,
                   kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(ObjectsDisallowMultipleStandIn, "Game.dll", "OrvexEngine", "DisallowMultipleComponent",
                   ScriptingObject, kTypeAttributePublic)
{
}

namespace Game
{
std::vector<std::string>& ObjectsMessages()
{
    static std::vector<std::string> messages;
    return messages;
}

void ObjectsReceiver::Hit(int32_t strength)
{
    ObjectsMessages().push_back(std::string(get_name().View()) + ".Hit " + std::to_string(strength));
}

void ObjectsReceiver::Ping()
{
    ObjectsMessages().push_back(std::string(get_name().View()) + ".Ping");
}

void DefineObjectsTestClasses()
{
    ObjectsPlain::StaticClass();
    IObjectsTarget::StaticClass();
    ObjectsTarget::StaticClass();
    ObjectsSingle::StaticClass();
    ObjectsSingleDerived::StaticClass();
    ObjectsNeedsPlain::StaticClass();
    ObjectsReceiver::StaticClass();
    ObjectsNotComponent::StaticClass();
}
} // namespace Game

using namespace Game;

ORVEX_SCRIPT_CLASS(ObjectsPlain, "Game.dll", "Game", "ObjectsPlain", OrvexEngine::MonoBehaviour, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(IObjectsTarget, "Game.dll", "Game", "IObjectsTarget", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeInterface | kTypeAttributeAbstract)
{
}
ORVEX_SCRIPT_CLASS(ObjectsTarget, "Game.dll", "Game", "ObjectsTarget", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    builder.Interface(IObjectsTarget::StaticClass());
}
ORVEX_SCRIPT_CLASS(ObjectsSingle, "Game.dll", "Game", "ObjectsSingle", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    builder.Attribute(EngineAttribute("DisallowMultipleComponent", &ObjectsDisallowMultipleStandIn::StaticClass));
}
ORVEX_SCRIPT_CLASS(ObjectsSingleDerived, "Game.dll", "Game", "ObjectsSingleDerived", ObjectsSingle, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(ObjectsNeedsPlain, "Game.dll", "Game", "ObjectsNeedsPlain", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    builder.Attribute(EngineAttribute("RequireComponent", &ObjectsRequireComponentStandIn::StaticClass),
                      {ObjectsPlain::StaticClass()});
}
ORVEX_SCRIPT_CLASS(ObjectsReceiver, "Game.dll", "Game", "ObjectsReceiver", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Hit);
    ORVEX_METHOD(Ping);
}
ORVEX_SCRIPT_CLASS(ObjectsNotComponent, "Game.dll", "Game", "ObjectsNotComponent", ScriptingObject, kTypeAttributePublic)
{
}

namespace objectstest
{
void ApiObjectsTest::SetUp()
{
    ScriptHostTest::SetUp();
    // The lists of active game objects, which finds by tag and path walk, as start-up makes them.
    if (Orvex::GetActiveGameObjectList(0) == nullptr)
        Object::CallInitializeClassCallbacks();
    DefineObjectsTestClasses();
    MakeScripts();
    m_PreviousTagManager = OptionalManagerByIndex(kTagManager);
    Object* tags = Object::Produce(ClassID(TagManager), 0, kMemManager, ObjectCreationMode::Default);
    tags->Reset();
    static_cast<TagManager*>(tags)->RegisterTag(TagManager::kFirstUserTag, "Ball");
    static_cast<TagManager*>(tags)->RegisterTag(TagManager::kFirstUserTag + 1, "Unused");
    SetManagerByIndex(kTagManager, tags);
    ObjectsMessages().clear();
}

void ApiObjectsTest::TearDown()
{
    for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
    {
        Object* object = Object::IDToPointer(*it);
        if (object == nullptr)
            continue;
        if (object->GetClassID() == ClassID(GameObject))
            DestroyGameObjectHierarchy(*static_cast<Orvex::GameObject*>(object));
        else
            DestroySingleObject(object);
    }
    m_Made.clear();
    Object* tags = OptionalManagerByIndex(kTagManager);
    SetManagerByIndex(kTagManager, m_PreviousTagManager);
    DestroySingleObject(tags);
    ObjectsMessages().clear();
    ScriptHostTest::TearDown();
}

void ApiObjectsTest::MakeScripts()
{
    for (ManagedClass klass : {ObjectsPlain::StaticClass(), ObjectsTarget::StaticClass(), ObjectsSingle::StaticClass(),
                               ObjectsSingleDerived::StaticClass(), ObjectsNeedsPlain::StaticClass(),
                               ObjectsReceiver::StaticClass()})
        MakeScript(klass);
}

Ref<OrvexEngine::GameObject> ApiObjectsTest::New(const char* name)
{
    Ref<OrvexEngine::GameObject> made = NewScriptObject<OrvexEngine::GameObject>(ScriptString(name));
    m_Made.push_back(made->GetInstanceID());
    return made;
}

void ApiObjectsTest::Keep(const Ref<OrvexEngine::Object>& object)
{
    if (object.Get() != nullptr)
        m_Made.push_back(object->GetInstanceID());
}

void ApiObjectsTest::Parent(const Ref<OrvexEngine::GameObject>& child, const Ref<OrvexEngine::GameObject>& parent)
{
    auto* childObject = static_cast<Orvex::GameObject*>(child->GetCachedPtr());
    auto* parentObject = static_cast<Orvex::GameObject*>(parent->GetCachedPtr());
    childObject->GetTransformPtr()->SetParent(parentObject->GetTransformPtr());
}

Object* ApiObjectsTest::NativeOf(const Ref<OrvexEngine::Object>& object)
{
    return object->GetCachedPtr();
}
} // namespace objectstest
