#include "Runtime/GfxDevice/ShaderChannel.h"

namespace
{
const char* const kChannelNames[kShaderChannelCount] = {
    "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TEXCOORD2", "TEXCOORD3", "TANGENT",
};

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool EqualsUpper(const char* name, const char* channel)
{
    for (; *name != '\0' && *channel != '\0'; ++name, ++channel)
        if (UpperAscii(*name) != *channel)
            return false;
    return *name == '\0' && *channel == '\0';
}
} // namespace

ShaderChannel GetShaderChannelFromName(const char* name)
{
    if (name == nullptr)
        return kShaderChannelNone;
    for (int i = 0; i < kShaderChannelCount; ++i)
        if (EqualsUpper(name, kChannelNames[i]))
            return ShaderChannel(i);
    return kShaderChannelNone;
}
