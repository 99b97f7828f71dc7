#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/Core/Utilities/AsciiCase.h"

namespace
{
const char* const kChannelNames[kShaderChannelCount] = {
    "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TEXCOORD2", "TEXCOORD3", "TANGENT",
};
} // namespace

ShaderChannel GetShaderChannelFromName(const char* name)
{
    if (name == nullptr)
        return kShaderChannelNone;
    const std::string_view wanted(name);
    for (int i = 0; i < kShaderChannelCount; ++i)
        if (EqualsIgnoringCaseASCII(wanted, kChannelNames[i]))
            return ShaderChannel(i);
    return kShaderChannelNone;
}
