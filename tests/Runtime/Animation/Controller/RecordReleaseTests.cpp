// Every record an Animator makes on the heap goes back: after a whole bind and unbind, and
// after a make that fails at any allocation.
#include <gtest/gtest.h>
#include <cstdlib>
#include <set>
#include "Runtime/Animation/Controller/RecordRelease.h"
#include "tests/Runtime/Animation/Controller/EvaluationHarness.h"
#include "tests/TestSupport/LogCapture.h"

namespace RecordReleaseTestsFile
{
using namespace controllertest;

namespace
{
// A heap allocator that refuses after `budget` allocations and knows what is still out.
class TrackingAllocator : public strovan::memory::Allocator
{
public:
    explicit TrackingAllocator(uint32_t budget = UINT32_MAX) : m_Budget(budget) {}
    ~TrackingAllocator() override
    {
        for (void* p : live)
            std::free(p);
    }
    void* Allocate(uint32_t size, uint32_t alignment) override
    {
        if (requests++ >= m_Budget)
            return nullptr;
        void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
        live.insert(p);
        return p;
    }
    void Deallocate(void* pointer) override
    {
        EXPECT_EQ(live.erase(pointer), 1u) << "freed once, and only what was handed out";
        std::free(pointer);
    }
    std::set<void*> live;
    uint32_t requests = 0;

private:
    uint32_t m_Budget;
};

struct Bound
{
    ControllerMemory* memory = nullptr;
    ControllerClipSet* clips = nullptr;
    ClipCacheSet* caches = nullptr;
    ControllerScratch* scratch = nullptr;
    AvatarResult* result = nullptr;
    AvatarScratch* avatarScratch = nullptr;
    AvatarFrameInput* input = nullptr;
};

// Controller, clips and value set live in a chained allocator of their own.
struct Assets
{
    strovan::memory::ChainedAllocator allocator{16384};
    ControllerConstant* controller = nullptr;
    ValueArrayConstant* outputSet = nullptr;
    std::vector<ClipMuscleConstant*> clips;

    Assets()
    {
        ControllerRows rows = IdleShootRows();
        rows.layers.push_back(LayerRow{0, 0, 1, 0.5f});
        controller = BuildControllerConstant(rows, allocator);
        outputSet = BuildValueSet(3, 2, allocator);
        ClipRows streamed;
        streamed.streamedCurves = 2;
        streamed.streamed = {{0.0f, 0, 0, 0, 1, 0}, {0.0f, 1, 0, 0, 0, 2}};
        clips = {BuildClip(streamed, allocator), BuildClip(ClipRows{}, allocator)};
    }

    Bound Bind(strovan::memory::Allocator& heap) const
    {
        Bound b;
        b.clips = AllocControllerClipSet(*controller, uint32_t(clips.size()), heap);
        if (b.clips == nullptr)
            return b;
        for (size_t i = 0; i < clips.size(); ++i)
            b.clips->clips[i].clip = clips[i];
        b.memory = CreateControllerMemory(*controller, heap, outputSet, true);
        b.caches = AllocClipCaches(*b.clips, false, heap);
        b.scratch = AllocControllerScratch(*controller, *b.clips, heap, outputSet, true);
        b.result = AllocAvatarResult(nullptr, outputSet, true, heap);
        b.avatarScratch = AllocAvatarScratch(nullptr, heap);
        b.input = AllocAvatarFrameInput(heap);
        return b;
    }
};

void Unbind(Bound& b, strovan::memory::Allocator& heap)
{
    ReleaseClipCaches(b.caches, heap);
    ReleaseControllerScratch(b.scratch, heap);
    ReleaseAvatarResult(b.result, heap);
    ReleaseAvatarFrameInput(b.input, heap);
    ReleaseControllerMemory(b.memory, heap);
    ReleaseAvatarScratch(b.avatarScratch, heap);
    ReleaseControllerClipSet(b.clips, heap);
}
} // namespace

TEST(RecordRelease, AnUnbindGivesEveryRecordBack)
{
    Assets assets;
    ASSERT_NE(assets.controller, nullptr);
    TrackingAllocator heap;
    Bound b = assets.Bind(heap);
    ASSERT_TRUE(b.memory && b.clips && b.caches && b.scratch && b.result && b.avatarScratch && b.input);
    EXPECT_GT(heap.live.size(), 50u);
    Unbind(b, heap);
    EXPECT_TRUE(heap.live.empty()) << heap.live.size() << " records left";
}

TEST(RecordRelease, AMakeThatFailsAtAnyAllocationLeavesNothingBehind)
{
    Assets assets;
    ASSERT_NE(assets.controller, nullptr);
    TrackingAllocator counting;
    Bound whole = assets.Bind(counting);
    Unbind(whole, counting);
    const uint32_t needed = counting.requests;
    for (uint32_t budget = 0; budget < needed; ++budget)
    {
        TrackingAllocator heap(budget);
        LogCapture log;
        Bound b = assets.Bind(heap);
        EXPECT_FALSE(b.memory && b.clips && b.caches && b.scratch && b.result && b.avatarScratch && b.input)
            << budget;
        EXPECT_FALSE(log.messages.empty()) << "a refused record is reported, budget " << budget;
        Unbind(b, heap);
        EXPECT_TRUE(heap.live.empty()) << budget << ": " << heap.live.size() << " records left";
    }
}
} // namespace RecordReleaseTestsFile
