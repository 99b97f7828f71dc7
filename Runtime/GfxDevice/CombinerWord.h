#pragma once
// The texture-combiner word of the shader language's fixed-function stages: bits 16-17 source 0,
// 18-23 its operand, bits 0-1 source 1, 2-7 its operand, bits 24-31 the scale. Bit 15 clear:
// bits 8-15 are the operation. Bit 15 set: three arguments, source 2 in bits 8-9, its operand
// ((word >> 10) & 6) | 1, and multiply-add (8) when bits 13-14 are not both 0, else lerp (5).
// Sources: 0 previous, 1 texture, 2 constant, 3 primary colour. Operands: 0 colour, 1 alpha,
// 2 one minus colour, 3 one minus alpha. Every back end and the shader code decode it here.
#include <cstdint>

struct CombinerWord
{
    int operation;
    // 1 for replace, 3 for lerp and multiply-add, else 2.
    int argumentCount;
    int sources[3];
    int operands[3];
    int scale;
};

CombinerWord DecodeCombinerWord(uint32_t word);
