#pragma once
// Turns a script class into the command list of one transfer kind: the field filter, the
// classification of each field's type, nested classes, arrays and lists, the depth limit
// and the serialization callbacks. The kinds differ only in the callbacks they install.
#include <cstdint>
#include "Runtime/Mono/Serialization/ScriptFieldCommand.h"

struct ScriptFieldClasses;

// The callbacks one transfer kind installs; null where the kind has none.
struct ScriptFieldKindCallbacks
{
    ScriptFieldCallback field[kScriptValueKindCount];
    ScriptFieldCallback element[kScriptValueKindCount];
    ScriptFieldCallback arrayCommand;
    ScriptFieldCallback nestedCommand;
    ScriptFieldCallback nestedArrayElements;
    ScriptFieldCallback serializationCallback;
};

// One per kind code (1, 2, 3, 5, 6, 7); null for any other code.
const ScriptFieldKindCallbacks* GetScriptFieldKindCallbacks(uint8_t kindCode);

// What a field's type is stored as, by the classification table (none for nested classes
// and types that are not stored). Commands of GUIStyle values and references can hold
// object references.
ScriptValueKind ClassifyScriptValueType(ManagedClass klass, int32_t typeCode, const ScriptFieldClasses& classes,
                                        bool* unsupportedEnum);
bool ScriptValueKindHoldsReferences(ScriptValueKind kind);
bool IsScriptArrayOrListClass(ManagedClass klass);
bool IsSerializableNestedClass(ManagedClass klass);
// Appends the commands of the class (depth 0) for the key, with the classes found by name.
void BuildScriptTransferCommands(ManagedClass scriptClass, ScriptTransferKey key, const ScriptFieldClasses& classes,
                                 ScriptFieldCommandList& list);
