#include "Services/Managed/Core/AbstractManager.h"

namespace kvinternal
{
std::string ManagerTypeName(const char* nameSpace, const char* className)
{
    std::string name(nameSpace);
    name += "::";
    name += className;
    return name;
}

std::string ManagerConfigurationOperationName(const char* className)
{
    std::string name("read");
    name += className;
    name += "Configuration";
    return name;
}
}
