#pragma once
// A rotation curve of an animation clip in its compressed form: key times as tick deltas
// (hundredths of a second), rotations as packed unit quaternions and slopes as 6-bit floats.
#include <cstdint>
#include <string>
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Filters/Mesh/PackedBitVector.h"

// A clip's rotation curve with the path of the transform it drives.
struct QuaternionCurve
{
    std::string path;
    AnimationCurveQuat curve;
    // The animation binding's hash of this curve's identity; 0 until computed, never stored.
    uint32_t hash = 0;
};

class CompressedAnimationCurve
{
public:
    std::string m_Path;
    PackedBitVector m_Times;
    PackedBitVector m_Values;
    PackedBitVector m_Slopes;
    int m_PreInfinity = 0;
    int m_PostInfinity = 0;

    static void CompressRotationCurve(CompressedAnimationCurve& output, const QuaternionCurve& input);
    // False, with the curve left without keys, when the vectors hold less than their counts say.
    static bool DecompressRotationCurve(const CompressedAnimationCurve& input, QuaternionCurve& output);
};
