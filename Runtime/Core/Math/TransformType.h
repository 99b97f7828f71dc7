#pragma once
// Scale kind of a transform or matrix, a bit set. OddNegativeScale (mirroring) always comes with
// NonUniformScale.
#include <cstdint>

enum TransformType : uint8_t
{
    NoScale = 0,
    UniformScale = 1,
    NonUniformScale = 2,
    OddNegativeScale = 4,
};
