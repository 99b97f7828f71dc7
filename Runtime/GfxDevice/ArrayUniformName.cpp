#include "Runtime/GfxDevice/ArrayUniformName.h"
#include <cstring>

bool IsArrayUniformName(const char* name, int length, int arraySize, bool* endsWithZeroIndex)
{
    bool zeroIndex = name != nullptr && length >= 4 && std::strncmp(name + length - 3, "[0]", 3) == 0;
    if (endsWithZeroIndex != nullptr)
        *endsWithZeroIndex = zeroIndex;
    return arraySize > 1 || zeroIndex;
}
