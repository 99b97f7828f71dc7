#pragma once
// Script classes whose fields the field-serialization tests store, in "Game.dll", namespace
// Game. The value types stand in for the API's own until those are registered.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Rendering/Light.h"

namespace Game
{
struct FieldVector3
{
    float x, y, z;
};
struct FieldColor32
{
    uint8_t r, g, b, a;
};
struct FieldMatrix
{
    float m[16];
};
enum class FieldSmallEnum : uint8_t
{
    kZero,
    kOne,
    kTwo,
};
enum class FieldWideEnum : int64_t
{
    kZero,
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_STRUCT(Game::FieldVector3)
ORVEX_DECLARE_SCRIPT_STRUCT(Game::FieldColor32)
ORVEX_DECLARE_SCRIPT_STRUCT(Game::FieldMatrix)
ORVEX_DECLARE_SCRIPT_ENUM(Game::FieldSmallEnum)
ORVEX_DECLARE_SCRIPT_ENUM(Game::FieldWideEnum)

namespace Game
{
// bool, int, short, long: the layout example of the stream passes.
class FieldBytes : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldBytes)
public:
    bool flag = false;
    int32_t number = 0;
    int16_t small = 0;
    int64_t big = 0;
};

class FieldText : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldText)
public:
    ScriptString text;
};

class FieldCollections : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldCollections)
public:
    ScriptList<float> values;
    ScriptArray<uint8_t> bytes;
    ScriptArray<int16_t> shorts;
    ScriptArray<ScriptString> names;
};

// One of each access and modifier.
class FieldFilter : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldFilter)
public:
    int32_t visible = 1;
    int32_t hidden = 2;
    int32_t marked = 3;
    static int32_t shared;
    static int32_t constant;
    int32_t fixed = 4;
    int32_t transient = 5;
};

// The same fields, the class marked to store its private fields.
class FieldFilterAll : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldFilterAll)
public:
    int32_t visible = 1;
    int32_t hidden = 2;
};

// Two serializable classes that hold each other.
class FieldCycleB;
class FieldCycleA : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(FieldCycleA)
public:
    int32_t a = 0;
    Ref<FieldCycleB> next;
};
class FieldCycleB : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(FieldCycleB)
public:
    int32_t b = 0;
    Ref<FieldCycleA> next;
};
class FieldCycle : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldCycle)
public:
    Ref<FieldCycleA> root;
    int32_t after = 0;
    Ref<FieldCycle> self;
};

// The tolerant read's two layouts of one script, and a third that changed a type.
class FieldLayoutOld : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldLayoutOld)
public:
    float second = 0;
    int32_t removed = 0;
    int32_t first = 0;
    int32_t retyped = 0;
    ScriptString label;
};
class FieldLayoutNew : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldLayoutNew)
public:
    int32_t first = -1;
    float second = -1;
    int32_t added = 77;
    float retyped = -1;
    ScriptString label;
};

// Object references, nested values and an array of nested objects.
class FieldItem : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(FieldItem)
public:
    int32_t count = 0;
    Ref<OrvexEngine::GameObject> owner;
};
class FieldReferences : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldReferences)
public:
    Ref<OrvexEngine::GameObject> target;
    ScriptArray<Ref<OrvexEngine::GameObject>> others;
    Ref<FieldItem> item;
    ScriptArray<Ref<FieldItem>> items;
    int32_t plain = 0;
    ScriptString note;
};

// References to light components, one and an array.
class FieldLights : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldLights)
public:
    Ref<OrvexEngine::Light> lamp;
    ScriptArray<Ref<OrvexEngine::Light>> lamps;
};

// Value types and enums.
class FieldValues : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldValues)
public:
    FieldVector3 position{};
    FieldColor32 tint{};
    FieldMatrix matrix{};
    FieldSmallEnum mode = FieldSmallEnum::kZero;
    FieldWideEnum wide = FieldWideEnum::kZero;
    ScriptArray<FieldVector3> path;
    double precise = 0;
    char16_t letter = 0;
};

// Logs the serialization callbacks it receives.
class FieldCallbacks : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldCallbacks)
public:
    int32_t value = 0;
    void OnBeforeSerialize();
    void OnAfterDeserialize();
};

class FieldMask : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FieldMask)
public:
    OrvexEngine::LayerMask mask;
};

void DefineFieldTestScriptClasses();
} // namespace Game
