// The classes of the serialization library register themselves from static objects in
// their own files; nothing else refers to some of those files, so the library's users keep
// them linked through this table (the link option naming OrvexSerializeClassesAnchor).
#include "Runtime/Serialize/ResourceManager.h"

typedef void (*ClassRegistrationFunction)();

extern "C" const ClassRegistrationFunction OrvexSerializeClassesAnchor[] = {
    &ResourceManager::RegisterClassInfo,
};
