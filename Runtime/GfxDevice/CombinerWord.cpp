#include "Runtime/GfxDevice/CombinerWord.h"

CombinerWord DecodeCombinerWord(uint32_t word)
{
    CombinerWord c{};
    c.sources[0] = int((word >> 16) & 3);
    c.operands[0] = int((word >> 18) & 0x3F);
    c.sources[1] = int(word & 3);
    c.operands[1] = int((word >> 2) & 0x3F);
    c.scale = int(word >> 24);
    if ((word & 0x8000u) == 0)
    {
        c.operation = int((word >> 8) & 0xFF);
        c.argumentCount = 2;
    }
    else
    {
        c.sources[2] = int((word >> 8) & 3);
        c.operands[2] = int(((word >> 10) & 6) | 1);
        c.operation = ((word >> 13) & 3) != 0 ? 8 : 5;
        c.argumentCount = 3;
    }
    if (c.operation == 0)
        c.argumentCount = 1;
    return c;
}
