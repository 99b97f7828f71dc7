#include "Runtime/Shaders/ShaderParseContext.h"

namespace
{
std::string& Name()
{
    static std::string* name = new std::string;
    return *name;
}
} // namespace

const std::string& GetCurrentShaderName()
{
    return Name();
}

void SetCurrentShaderName(const std::string& name)
{
    Name() = name;
}
