#include "Runtime/Core/BaseClasses/PPtr.h"

std::string PPtrTypeName(const char* className)
{
    std::string name("PPtr<");
    name += className;
    name += '>';
    return name;
}
