#pragma once
// A platform of a chosen length laid out from its pieces: the two ends beside a run of
// middle pieces (copies of the one middle piece), sized from the pieces' renderer bounds.
#include <cstdint>
#include <vector>
#include "Platform/ScriptingRuntime/Ref.h"

namespace OrvexEngine
{
class GameObject;
}

namespace Game
{
struct PlatformPieceSpan
{
    float middleSpan = 0.0f; // M: the middle pieces' width together
    float leftWidth = 0.0f;  // L
    float rightWidth = 0.0f; // R
    float middleHeight = 0.0f;
};

// Places the ends at x ∓ (half the middle span + half their width), the middle piece at the
// span's first slot and `size` − 3 copies after it; a size of 2 hides the middle piece.
// With `swapEnds` (a platform turned upside down) the right end takes the left slot, sized
// by the left end's width, and the left end the right one. The copies, in order, go to
// `copies` when given.
PlatformPieceSpan LayOutPlatformPieces(int32_t size, float x, float y, const Ref<OrvexEngine::GameObject>& leftEnd,
                                       const Ref<OrvexEngine::GameObject>& middlePart,
                                       const Ref<OrvexEngine::GameObject>& rightEnd,
                                       std::vector<Ref<OrvexEngine::GameObject>>* copies = nullptr,
                                       bool swapEnds = false);
} // namespace Game
