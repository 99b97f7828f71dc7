#pragma once
// Classes that the script manager looks up as required but that this game never uses:
// registered empty (with the few methods the lookups name, which do nothing), so that
// every required lookup succeeds.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace OrvexEngine
{
struct PlaceholderClass
{
    const char* namespaceName;
    const char* name;
    std::initializer_list<const char*> methods;
    uint32_t typeAttributes;
};

// Into the image of that name; a class already there is left as it is.
void DefinePlaceholderClasses(const char* imageName, const PlaceholderClass* classes, size_t count);
// The engine assembly's.
void DefineUnusedEngineClasses();
} // namespace OrvexEngine
