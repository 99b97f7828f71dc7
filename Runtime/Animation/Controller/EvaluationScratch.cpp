#include "Runtime/Animation/Controller/EvaluationScratch.h"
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

    ThreadSets() = default;
    ThreadSets(const ThreadSets&) = delete;
    ThreadSets& operator=(const ThreadSets&) = delete;
    ~ThreadSets()
    {
        if (samples != nullptr)
            ORVEX_FREE(kMemAnimation, samples);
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

float* SamplesFor(uint32_t count)
{
    ThreadSets& sets = tSets;
    if (count <= sets.sampleCapacity)
        return sets.samples;
    float* grown = static_cast<float*>(ORVEX_MALLOC_ALIGNED(kMemAnimation, count * sizeof(float), 16));
    if (grown == nullptr)
        return nullptr;
    if (sets.samples != nullptr)
        ORVEX_FREE(kMemAnimation, sets.samples);
    sets.samples = grown;
    sets.sampleCapacity = count;
    return grown;
}
} // namespace

bool EvaluationScratchShape::SameSizes(const EvaluationScratchShape& other) const
{
    for (int i = 0; i < 5; ++i)
        if (counts[i] != other.counts[i])
            return false;
    return boolCount == other.boolCount && slots == other.slots;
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
} // namespace animation
} // namespace strovan
