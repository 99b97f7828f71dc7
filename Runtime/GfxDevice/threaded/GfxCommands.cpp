#include "Runtime/GfxDevice/threaded/GfxCommands.h"

bool IsKnownGfxCommand(uint32_t identifier)
{
    if (identifier < kGfxCmd_First || identifier > kGfxCmd_Last)
        return false;
    switch (identifier)
    {
    case 10002:
    case 10008:
    case 10104:
        return false;
    }
    if (identifier >= 10121 && identifier <= 10126)
        return false;
    if (identifier >= 10129 && identifier <= 10137)
        return false;
    return identifier != 10157 && identifier != 10158;
}
