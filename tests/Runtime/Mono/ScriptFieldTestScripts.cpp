#include "ScriptFieldTestScripts.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "TestScripts.h"

using namespace Game;

int32_t FieldFilter::shared = 6;
int32_t FieldFilter::constant = 7;

namespace
{
ManagedClass EngineClass(const char* name)
{
    return FindManagedClass(kEngineImageName, "OrvexEngine", name);
}
constexpr uint32_t kSerializableClass = kTypeAttributePublic | kTypeAttributeSerializable;
} // namespace

ORVEX_SCRIPT_STRUCT(FieldVector3, "Game.dll", "Game", "FieldVector3")
{
    ORVEX_FIELD(x);
    ORVEX_FIELD(y);
    ORVEX_FIELD(z);
}
ORVEX_SCRIPT_STRUCT(FieldColor32, "Game.dll", "Game", "FieldColor32")
{
    ORVEX_FIELD(r);
    ORVEX_FIELD(g);
    ORVEX_FIELD(b);
    ORVEX_FIELD(a);
}
ORVEX_SCRIPT_STRUCT(FieldMatrix, "Game.dll", "Game", "FieldMatrix") {}
ORVEX_SCRIPT_ENUM(FieldSmallEnum, "Game.dll", "Game", "FieldSmallEnum")
ORVEX_SCRIPT_ENUM(FieldWideEnum, "Game.dll", "Game", "FieldWideEnum")

ORVEX_SCRIPT_CLASS(FieldBytes, "Game.dll", "Game", "FieldBytes", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(flag);
    ORVEX_FIELD(number);
    ORVEX_FIELD(small);
    ORVEX_FIELD(big);
}

ORVEX_SCRIPT_CLASS(FieldText, "Game.dll", "Game", "FieldText", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(text);
}

ORVEX_SCRIPT_CLASS(FieldCollections, "Game.dll", "Game", "FieldCollections", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_FIELD(values);
    ORVEX_FIELD(bytes);
    ORVEX_FIELD(shorts);
    ORVEX_FIELD(names);
}

ORVEX_SCRIPT_CLASS(FieldFilter, "Game.dll", "Game", "FieldFilter", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(visible);
    ORVEX_PRIVATE_FIELD(hidden);
    ORVEX_PRIVATE_FIELD(marked);
    builder.GetClass()->GetFields().back()->AddAttribute(EngineClass("SerializeField"));
    ORVEX_STATIC_FIELD(shared);
    ORVEX_STATIC_FIELD(constant);
    ORVEX_FIELD_FLAGS(fixed, kFieldAttributePublic | kFieldAttributeInitOnly);
    ORVEX_FIELD_FLAGS(transient, kFieldAttributePublic | kFieldAttributeNotSerialized);
}

ORVEX_SCRIPT_CLASS(FieldFilterAll, "Game.dll", "Game", "FieldFilterAll", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(visible);
    ORVEX_PRIVATE_FIELD(hidden);
    builder.Attribute(EngineClass("SerializePrivateVariables"));
}

ORVEX_SCRIPT_CLASS(FieldCycleA, "Game.dll", "Game", "FieldCycleA", ScriptingObject, kSerializableClass)
{
    ORVEX_FIELD(a);
    ORVEX_FIELD(next);
}
ORVEX_SCRIPT_CLASS(FieldCycleB, "Game.dll", "Game", "FieldCycleB", ScriptingObject, kSerializableClass)
{
    ORVEX_FIELD(b);
    ORVEX_FIELD(next);
}
ORVEX_SCRIPT_CLASS(FieldCycle, "Game.dll", "Game", "FieldCycle", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(root);
    ORVEX_FIELD(after);
    ORVEX_FIELD(self);
}

ORVEX_SCRIPT_CLASS(FieldLayoutOld, "Game.dll", "Game", "FieldLayoutOld", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(second);
    ORVEX_FIELD(removed);
    ORVEX_FIELD(first);
    ORVEX_FIELD(retyped);
    ORVEX_FIELD(label);
}
ORVEX_SCRIPT_CLASS(FieldLayoutNew, "Game.dll", "Game", "FieldLayoutNew", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(first);
    ORVEX_FIELD(second);
    ORVEX_FIELD(added);
    ORVEX_FIELD(retyped);
    ORVEX_FIELD(label);
}

ORVEX_SCRIPT_CLASS(FieldItem, "Game.dll", "Game", "FieldItem", ScriptingObject, kSerializableClass)
{
    ORVEX_FIELD(count);
    ORVEX_FIELD(owner);
}
ORVEX_SCRIPT_CLASS(FieldLights, "Game.dll", "Game", "FieldLights", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(lamp);
    ORVEX_FIELD(lamps);
}

ORVEX_SCRIPT_CLASS(FieldReferences, "Game.dll", "Game", "FieldReferences", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_FIELD(target);
    ORVEX_FIELD(others);
    ORVEX_FIELD(item);
    ORVEX_FIELD(items);
    ORVEX_FIELD(plain);
    ORVEX_FIELD(note);
}

ORVEX_SCRIPT_CLASS(FieldValues, "Game.dll", "Game", "FieldValues", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(position);
    ORVEX_FIELD(tint);
    ORVEX_FIELD(matrix);
    ORVEX_FIELD(mode);
    ORVEX_FIELD(wide);
    ORVEX_FIELD(path);
    ORVEX_FIELD(precise);
    ORVEX_FIELD(letter);
}

void FieldCallbacks::OnBeforeSerialize()
{
    scripttest::Log().push_back("OnBeforeSerialize value=" + std::to_string(value));
}
void FieldCallbacks::OnAfterDeserialize()
{
    scripttest::Log().push_back("OnAfterDeserialize value=" + std::to_string(value));
}
ORVEX_SCRIPT_CLASS(FieldCallbacks, "Game.dll", "Game", "FieldCallbacks", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(value);
    ORVEX_METHOD(OnBeforeSerialize);
    ORVEX_METHOD(OnAfterDeserialize);
    builder.Interface(EngineClass("ISerializationCallbackReceiver"));
}

ORVEX_SCRIPT_CLASS(FieldMask, "Game.dll", "Game", "FieldMask", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(mask);
}

void Game::DefineFieldTestScriptClasses()
{
    FieldBytes::StaticClass();
    FieldText::StaticClass();
    FieldCollections::StaticClass();
    FieldFilter::StaticClass();
    FieldFilterAll::StaticClass();
    FieldCycle::StaticClass();
    FieldLayoutOld::StaticClass();
    FieldLayoutNew::StaticClass();
    FieldReferences::StaticClass();
    FieldLights::StaticClass();
    FieldValues::StaticClass();
    FieldCallbacks::StaticClass();
    FieldMask::StaticClass();
}
