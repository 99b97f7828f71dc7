#pragma once
// A script class turned into a flat list of commands per transfer kind: one command per
// serialized field, the commands of a nested class inline behind the command of the field
// that holds it, and the serialization callbacks around each class's fields.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

// Kind codes of the transfer passes, as the command-list keys carry them.
enum ScriptTransferKindCode : uint8_t
{
    kScriptStreamReadKind = 1,
    kScriptSwappedStreamReadKind = 2,
    kScriptStreamWriteKind = 3,
    kScriptTolerantReadKind = 5,
    kScriptTypeTreeKind = 6,
    kScriptRemapKind = 7,
};

struct ScriptTransferKey
{
    uint8_t kind;
    // Only commands that can hold object references are kept.
    uint8_t referencesOnly;
};

// What a field (or an array element) is stored as.
enum ScriptValueKind : uint8_t
{
    kScriptValueNone,
    kScriptValueBool,
    kScriptValueU1,
    kScriptValueChar,
    kScriptValueU2,
    kScriptValueI1,
    kScriptValueI2,
    kScriptValueI4,
    kScriptValueU4,
    kScriptValueI8,
    kScriptValueU8,
    kScriptValueR4,
    kScriptValueR8,
    kScriptValueString,
    kScriptValueVector3,
    kScriptValueVector2,
    kScriptValueVector4,
    kScriptValueRect,
    kScriptValueQuaternion,
    kScriptValueMatrix4x4,
    kScriptValueBounds,
    kScriptValueColor,
    kScriptValueColor32,
    kScriptValueLayerMask,
    kScriptValueAnimationCurve,
    kScriptValueGradient,
    kScriptValueRectOffset,
    kScriptValueGUIStyle,
    kScriptValueReference,
    kScriptValueKindCount,
};

struct ScriptFieldCommand;
struct ScriptTransferContext;
typedef void (*ScriptFieldCallback)(const ScriptFieldCommand& command, ScriptTransferContext& context);

// One step of a list: the callback and its payload. Unused payload fields are zero.
struct ScriptFieldCommand
{
    ScriptFieldCallback callback;
    ManagedField field;
    // Owned by the runtime (reference type names by the interned-name table).
    const char* name;
    const char* typeName;
    ManagedClass typeClass;
    int32_t typeCode;
    // From the start of the declaring class's instance (of the value, for structs).
    int32_t offset;
    uint32_t metaFlags;
    // The field's class, or for arrays the element class.
    ManagedClass klass;
    int32_t classTypeCode;
    const char* elementTypeName;
    ScriptFieldCallback elementCallback;
    // Commands that follow and belong to this nested class or nested array.
    int32_t nestedCount;
    ManagedMethod method;
    uint8_t before;
    uint8_t after;
    // The field's (or element's) stored kind.
    uint8_t valueKind;
    uint8_t reserved;
};

struct ScriptFieldCommandList
{
    ScriptFieldCommandList() : commands(kMemDynamicArray), depthErrorReported(false), enumErrorsReported(false) {}
    dynamic_array<ScriptFieldCommand> commands;
    bool depthErrorReported;
    // Set while building the later lists of a class whose first list already reported its
    // unsupported enum fields.
    bool enumErrorsReported;
};

// The running position of a list (shared by a nested command and the range it consumes).
struct ScriptCommandCursor
{
    const ScriptFieldCommand* current;
    const ScriptFieldCommand* end;
};

// The managed array of an array or generic list field and its element count (-1 when the
// pass has no instance or the field holds no array).
struct ScriptArrayAccess
{
    // Where the array reference lives: the field itself, or the list's item field.
    void* arraySlot;
    ManagedObject list;
    ManagedClass elementClass;
    bool isList;
    // Where the list reference lives, for lists.
    void* listSlot;
    ManagedClass listClass;
    ManagedObject array;
    int32_t count;
    // Keep objects the access made until they are stored.
    ManagedObjectRef arrayHold;
    ManagedObjectRef listHold;
};

struct ScriptTransferContext
{
    // 1: the instance is a managed object; 0: raw value-type data.
    bool isObject;
    void* instance;
    ManagedClass klass;
    ScriptCommandCursor* cursor;
    void* transfer;
    ScriptArrayAccess* array;
    // The managed object whose memory holds the instance: the instance itself, or for raw
    // value-type data the object or array it lies in.
    ManagedObject owner;
};

// The five cached lists of a script: keys (1,0), (3,0), (6,0), (7,1), (5,0).
struct ScriptTransferCache
{
    static constexpr int kEntryCapacity = 7;
    struct Entry
    {
        uint8_t kind = 0;
        uint8_t referencesOnly = 0;
        ScriptFieldCommandList list;
    };
    int32_t reserved = 0;
    int32_t count = 0;
    Entry entries[kEntryCapacity];
};

class MonoScriptCache;

// The cached list for the key; null without a script cache or for a kind that is not
// cached (the byte-swapped read). Builds the cache on first use.
const ScriptFieldCommandList* GetScriptTransferCommands(MonoScriptCache* cache, ScriptTransferKey key,
                                                       bool* depthErrorReported);
void DestroyScriptTransferCache(ScriptTransferCache* cache);
// Builds the list of a kind for a class (depth 0) into the list.
void BuildScriptTransferCommands(ManagedClass scriptClass, ScriptTransferKey key, ScriptFieldCommandList& list);
