#include "Runtime/Animation/Controller/EvaluationScratch.h"
#include <cstddef>
#include <cstring>
#include <memory>
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ClipSampling.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Controller/ValueArray.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace strovan
{
namespace animation
{
namespace
{
// Layouts a thread keeps sets for; one more replaces the oldest.
constexpr int kKeptLayouts = 4;
constexpr uint32_t kSetBlockSize = 4096;

struct EvaluationSet
{
    bool made = false;
    EvaluationScratchShape shape;
    std::unique_ptr<memory::ChainedAllocator> allocator;
    ValueArray** slotValues = nullptr;
    float* slotWeights = nullptr;
    ValueArray* leafValues = nullptr;
    ValueArrayMask* masks[3] = {};
};

struct ThreadSets
{
    EvaluationSet sets[kKeptLayouts];
    int next = 0;
    float* samples = nullptr;
    uint32_t sampleCapacity = 0;
    BlendLeaf* leaves = nullptr;
    uint32_t leafCapacity = 0;
    float* nodeFloats = nullptr;
    uint32_t nodeFloatCapacity = 0;

    ThreadSets() = default;
    ThreadSets(const ThreadSets&) = delete;
    ThreadSets& operator=(const ThreadSets&) = delete;
    ~ThreadSets()
    {
        for (void* block : {static_cast<void*>(samples), static_cast<void*>(leaves), static_cast<void*>(nodeFloats)})
            if (block != nullptr)
                ORVEX_FREE(kMemAnimation, block);
    }
};

thread_local ThreadSets tSets;

bool MakeSet(EvaluationSet& set, const EvaluationScratchShape& shape)
{
    set.allocator = std::make_unique<memory::ChainedAllocator>(kSetBlockSize);
    memory::Allocator& allocator = *set.allocator;
    set.shape = shape;
    const uint32_t n = shape.slots;
    set.slotValues = n ? memory::NewArray<ValueArray*>(allocator, n) : nullptr;
    set.slotWeights = n ? memory::NewArray<float>(allocator, n) : nullptr;
    bool made = n == 0 || (set.slotValues != nullptr && set.slotWeights != nullptr);
    for (uint32_t i = 0; made && i < n; ++i)
        made = (set.slotValues[i] = CreateValueArray(shape.layout, allocator)) != nullptr;
    set.leafValues = made ? CreateValueArray(shape.layout, allocator) : nullptr;
    for (ValueArrayMask*& mask : set.masks)
        mask = made ? CreateValueArrayMask(shape.layout, allocator) : nullptr;
    made = made && set.leafValues != nullptr && set.masks[0] && set.masks[1] && set.masks[2];
    // The layout only sized the records: it may go before the set does.
    set.shape.layout = nullptr;
    set.made = made;
    if (!made)
        set.allocator.reset();
    return made;
}

EvaluationSet* SetFor(const EvaluationScratchShape& shape)
{
    ThreadSets& sets = tSets;
    for (EvaluationSet& set : sets.sets)
        if (set.made && set.shape.SameSizes(shape))
            return &set;
    EvaluationSet& set = sets.sets[sets.next];
    sets.next = (sets.next + 1) % kKeptLayouts;
    return MakeSet(set, shape) ? &set : nullptr;
}

// The thread's block of at least count elements; what it held is not kept when it grows.
template <class T> T* Room(T*& block, uint32_t& capacity, uint32_t count)
{
    if (count <= capacity)
        return block;
    T* grown = static_cast<T*>(ORVEX_MALLOC_ALIGNED(kMemAnimation, count * sizeof(T), 16));
    if (grown == nullptr)
        return nullptr;
    if (block != nullptr)
        ORVEX_FREE(kMemAnimation, block);
    block = grown;
    capacity = count;
    return grown;
}

float* SamplesFor(uint32_t count)
{
    return Room(tSets.samples, tSets.sampleCapacity, count);
}
} // namespace

bool EvaluationScratchShape::SameSizes(const EvaluationScratchShape& other) const
{
    // The counts, boolCount and slots lie together: one compare of the block, asked for every
    // Animator every frame.
    static_assert(offsetof(EvaluationScratchShape, boolCount) == offsetof(EvaluationScratchShape, counts) + 5 * 4 &&
                  offsetof(EvaluationScratchShape, slots) == offsetof(EvaluationScratchShape, counts) + 6 * 4);
    return std::memcmp(counts, other.counts, 7 * sizeof(uint32_t)) == 0;
}

EvaluationScratchShape MakeEvaluationScratchShape(const ValueArrayConstant* layout, uint32_t slots)
{
    EvaluationScratchShape shape;
    shape.layout = layout;
    shape.slots = slots;
    if (layout == nullptr)
        return shape;
    for (const ValueConstant& value : layout->m_ValueArray)
        switch (value.m_Type)
        {
        case kBoolType:
        case kTriggerType:
            ++shape.boolCount;
            break;
        case kIntType:
            ++shape.counts[0];
            break;
        case kFloatType:
            ++shape.counts[1];
            break;
        case kPositionType:
        case kQuaternionType:
        case kScaleType:
            ++shape.counts[2 + (value.m_Type - kPositionType)];
            break;
        default:
            break;
        }
    return shape;
}

LentEvaluationScratch::LentEvaluationScratch(ControllerScratch& scratch, ClipCacheSet& caches)
    : m_Scratch(scratch), m_Caches(caches)
{
    const EvaluationScratchShape& shape = scratch.lentShape;
    if (shape.layout == nullptr || scratch.leafSlots == nullptr || caches.samples == nullptr)
        return;
    EvaluationSet* set = SetFor(shape);
    float* samples = caches.samples->count != 0 ? SamplesFor(caches.samples->count) : nullptr;
    if (set == nullptr || (caches.samples->count != 0 && samples == nullptr))
    {
        ErrorString("Animator evaluation scratch could not be allocated");
        return;
    }
    scratch.leafSlots->values = set->slotValues;
    scratch.leafSlots->weights = set->slotWeights;
    scratch.leafValues = set->leafValues;
    scratch.maskA = set->masks[0];
    scratch.maskB = set->masks[1];
    scratch.maskC = set->masks[2];
    caches.samples->values = samples;
    m_Lent = true;
}

LentEvaluationScratch::~LentEvaluationScratch()
{
    if (!m_Lent)
        return;
    // Nothing may reach the thread's records once the evaluation is over.
    m_Scratch.leafSlots->values = nullptr;
    m_Scratch.leafSlots->weights = nullptr;
    m_Scratch.leafValues = nullptr;
    m_Scratch.maskA = m_Scratch.maskB = m_Scratch.maskC = nullptr;
    m_Caches.samples->values = nullptr;
}

bool LendBlendTreeWork(uint32_t leafCount, uint32_t nodeCount, BlendTreeWork& work)
{
    ThreadSets& sets = tSets;
    BlendLeaf* leaves = leafCount ? Room(sets.leaves, sets.leafCapacity, leafCount) : nullptr;
    float* nodes = nodeCount ? Room(sets.nodeFloats, sets.nodeFloatCapacity, 4 * nodeCount) : nullptr;
    if ((leafCount != 0 && leaves == nullptr) || (nodeCount != 0 && nodes == nullptr))
    {
        ErrorString("Animator evaluation scratch could not be allocated");
        return false;
    }
    work.leaves = leaves;
    work.nodeFloats = nodes;
    work.leafCapacity = leafCount;
    work.nodeCapacity = nodeCount;
    return true;
}
} // namespace animation
} // namespace strovan
