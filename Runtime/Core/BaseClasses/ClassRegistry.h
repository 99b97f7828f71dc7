#pragma once
// The class callback table and the derivation test. The registry's lookups are static
// members of Object (Object.h).

typedef void (*ClassCallbackFunction)();

// Stores the record of the class ID; recording a class twice is logged and overwrites.
void RegisterClassCallbacks(int classID, ClassCallbackFunction registerFunction,
                            ClassCallbackFunction initializeFunction,
                            ClassCallbackFunction postInitializeFunction,
                            ClassCallbackFunction cleanupFunction);

// A library's registration: stores the record unless these same callbacks are recorded
// already, so registering a library again is silent; another record is reported and
// overwritten as above.
void RecordClassCallbacks(int classID, ClassCallbackFunction registerFunction,
                          ClassCallbackFunction initializeFunction, ClassCallbackFunction postInitializeFunction,
                          ClassCallbackFunction cleanupFunction);

// One bit test: the class is the base or derives from it. False for class IDs outside
// the class table (negative or 303 and above), as stored data may hold any value.
bool IsDerivedFromClassID(int classID, int baseClassID);

// The registry maps and bit tables; made and freed with the instance-ID table.
void CreateClassRegistry();
void DestroyClassRegistry();

// The registered classes and the recorded callbacks at one moment. Restoring puts exactly
// these back: whatever was registered or recorded since is forgotten, and what went
// missing comes back, so code that registers classes of its own can leave no trace.
struct ClassRegistryState;
ClassRegistryState* SaveClassRegistryState();
// Frees the state.
void RestoreClassRegistryState(ClassRegistryState* state);
