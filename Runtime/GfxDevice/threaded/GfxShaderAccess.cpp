#include "Runtime/GfxDevice/threaded/GfxShaderAccess.h"

namespace
{
const GfxShaderAccess* gAccess = nullptr;
}

void SetGfxShaderAccess(const GfxShaderAccess* access)
{
    gAccess = access;
}

const GfxShaderAccess* GetGfxShaderAccess()
{
    return gAccess;
}
