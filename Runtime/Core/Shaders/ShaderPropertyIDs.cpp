#include "Runtime/Core/Shaders/ShaderPropertyIDs.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"

int32_t ShaderPropertyIDFromManagedString(const char* name)
{
    // A null string registers nothing. Script code runs after the name table exists; a call
    // before it answers -1 rather than queueing a local for a later write.
    return name != nullptr ? PropertyNameToIndex(name) : -1;
}
