#pragma once
// The records one controller evaluation writes and reads back before it returns: the leaf
// slots' values and weights, a layer's blended values, the leaf, layer and still-default
// masks, and the clip samples. Nothing in them outlives the evaluation, so each thread
// keeps a set per layout of values and lends it to the Animator it evaluates: a crowd then
// works in one warm set instead of each Animator in its own cold one.
#include <cstdint>

namespace strovan
{
namespace animation
{
struct BlendTreeWork;
struct ClipCacheSet;
struct ControllerScratch;
struct ValueArrayConstant;

// What a lent set is sized by.
struct EvaluationScratchShape
{
    const ValueArrayConstant* layout = nullptr; // null: the scratch has records of its own
    uint32_t counts[5] = {};                    // int, float, position, quaternion, scale values
    uint32_t boolCount = 0;
    uint32_t slots = 0;

    bool SameSizes(const EvaluationScratchShape& other) const;
};

EvaluationScratchShape MakeEvaluationScratchShape(const ValueArrayConstant* layout, uint32_t slots);

// While alive, the scratch and the caches work in the calling thread's set for the
// scratch's shape. A scratch with records of its own, or a set the heap refuses (logged),
// leaves them as they were; an evaluation without records then writes nothing.
class LentEvaluationScratch
{
public:
    LentEvaluationScratch(ControllerScratch& scratch, ClipCacheSet& caches);
    ~LentEvaluationScratch();
    LentEvaluationScratch(const LentEvaluationScratch&) = delete;
    LentEvaluationScratch& operator=(const LentEvaluationScratch&) = delete;

    bool IsLent() const { return m_Lent; }

private:
    ControllerScratch& m_Scratch;
    ClipCacheSet& m_Caches;
    bool m_Lent = false;
};
// Points work at the calling thread's blend-tree records, with room for the counts. False
// (logged) when the heap refuses the room.
bool LendBlendTreeWork(uint32_t leafCount, uint32_t nodeCount, BlendTreeWork& work);
} // namespace animation
} // namespace strovan
