#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <thread>
#include <vector>
#include "Runtime/Core/Allocator/AllocatorAlignment.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/OrvexDefaultAllocator.h"
#include "Runtime/Core/Allocator/ReportText.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Runtime/Core/Threads/Thread.h"
#include "tests/Runtime/Core/Allocator/AllocatorTestSupport.h"

namespace
{
const size_t kImpossible = size_t(1) << 60;
const char kForeignPointerText[] = "no allocator owns";

// Addresses of blocks that are checked after they are freed, kept out of the compiler's sight.
uintptr_t Address(const void* pointer)
{
    volatile uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    return address;
}
const void* At(uintptr_t address) { return reinterpret_cast<const void*>(address); }

std::string NameOfOwner(const void* pointer)
{
    BaseAllocator* owner = GetMemoryManager().FindOwningAllocator(pointer);
    return owner ? owner->GetName() : "none";
}

// Allocations made by static constructors, before the engine runtime is up.
struct AllocatedBeforeSetup
{
    static constexpr int kCount = 6;
    static constexpr size_t kSize = 200;
    void* pointers[kCount];
    bool wasInitialized;
    AllocatedBeforeSetup()
    {
        wasInitialized = GetMemoryManager().IsInitialized();
        const MemoryLabel labels[kCount] = {kMemDefault, kMemTexture, kMemNewDelete, kMemBaseObject, kMemFile, kMemSTL};
        for (int i = 0; i < kCount; ++i)
        {
            pointers[i] = AllocateWithLabel(kSize, labels[i], 16, __FILE__, __LINE__);
            if (pointers[i])
                FillPattern(pointers[i], kSize, static_cast<uint8_t>(i));
        }
    }
};
AllocatedBeforeSetup gAllocatedBeforeSetup;
int* gNewBeforeSetup = new int[64]();
}

TEST(MemoryManager, AlignmentRounding)
{
    struct Case
    {
        size_t requested, rounded;
    };
    const std::vector<Case> cases = {{0, 16},  {1, 16},  {4, 16},   {8, 16},   {16, 16},  {20, 32},
                                     {32, 32}, {33, 64}, {48, 64},  {64, 64},  {100, 128}, {4096, 4096}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.requested);
        EXPECT_EQ(RoundUpAlignment(test.requested), test.rounded);
        void* pointer = AllocateWithLabel(24, kMemDefault, test.requested, __FILE__, __LINE__);
        ASSERT_NE(pointer, nullptr);
        EXPECT_TRUE(IsAligned(pointer, test.rounded));
        FreeWithLabel(pointer, kMemDefault);
        // The report names the rounded alignment.
        ConsoleCapture capture;
        EXPECT_EQ(AllocateWithLabel(kImpossible, kMemDefault, test.requested, "Align.cpp", 1), nullptr);
        std::string output = capture.Stop();
        EXPECT_NE(output.find("with " + std::to_string(test.rounded) + " alignment."), std::string::npos) << output;
    }
}

TEST(MemoryManager, ASizeOfZeroIsOneByte)
{
    void* pointer = AllocateWithLabel(0, kMemDefault, 4, __FILE__, __LINE__);
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(IsAligned(pointer, 16));
    BaseAllocator* owner = GetMemoryManager().FindOwningAllocator(pointer);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->SizeOf(pointer), 1u);
    FreeWithLabel(pointer, kMemDefault);

    void* fromNew = ::operator new(0);
    void* another = ::operator new(0);
    ASSERT_TRUE(fromNew && another);
    EXPECT_NE(fromNew, another);
    EXPECT_EQ(NameOfOwner(fromNew), "IOS new_delete");
    uintptr_t address = Address(fromNew);
    ::operator delete(fromNew);
    ::operator delete(another);
    EXPECT_EQ(NameOfOwner(At(address)), "none");
}

TEST(MemoryManager, RoutingTable)
{
    struct Case
    {
        MemoryLabel label;
        const char* allocator;
        bool temporary;
    };
    const std::vector<Case> cases = {
        {kMemDefault, "ALLOC_DEFAULT", false},          {kMemPermanent, "ALLOC_DEFAULT", false},
        {kMemManager, "ALLOC_DEFAULT", false},          {kMemSTL, "ALLOC_DEFAULT", false},
        {kMemSketchUp, "ALLOC_DEFAULT", false},         {kMemReserved91, "ALLOC_DEFAULT", false},
        {kMemTempOverflow, "ALLOC_DEFAULT", true},      {kMemTempAlloc, "ALLOC_TEMP_THREAD", true},
        {kMemTempJobAlloc, "ALLOC_TEMP_JOB", true},     {kMemNewDelete, "IOS new_delete", false},
        {kMemBaseObject, "ALLOC_GAMEOBJECT", false},    {kMemDynamicGeometry, "ALLOC_GFX", false},
        {kMemVertexData, "ALLOC_GFX", false},           {kMemImmediateGeometry, "ALLOC_GFX", false},
        {kMemGeometry, "ALLOC_GFX", false},             {kMemBatchedGeometry, "ALLOC_GFX", false},
        {kMemTexture, "ALLOC_GFX", false},              {kMemParticles, "ALLOC_DEFAULT", false},
        {kMemProfiler, "ALLOC_PROFILER", false},        {kMemMemoryProfiler, "ALLOC_PROFILER", false},
        {kMemMemoryProfilerString, "ALLOC_PROFILER", false},
    };
    MemoryManager& manager = GetMemoryManager();
    ASSERT_TRUE(manager.IsInitialized());
    for (const Case& test : cases)
    {
        SCOPED_TRACE(GetMemoryLabelName(test.label));
        BaseAllocator* allocator = manager.AllocatorForLabel(test.label);
        ASSERT_NE(allocator, nullptr);
        EXPECT_STREQ(allocator->GetName(), test.allocator);
        EXPECT_EQ(manager.IsTemporaryLabel(test.label), test.temporary);
        void* pointer = AllocateWithLabel(48, test.label, 16, __FILE__, __LINE__);
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(NameOfOwner(pointer), test.allocator);
        if (test.label == kMemTempAlloc)
        {
            EXPECT_TRUE(manager.GetThreadStackAllocator()->Owns(pointer));
        }
        FreeWithLabel(pointer, test.label);
        EXPECT_EQ(NameOfOwner(pointer), "none");
    }
}

TEST(MemoryManager, RegisteredAllocatorsInOrderOfCreation)
{
    MemoryManager& manager = GetMemoryManager();
    const std::vector<std::string> expected = {"ALLOC_DEFAULT",    "ALLOC_TEMP_JOB", "IOS new_delete",
                                               "ALLOC_GAMEOBJECT", "ALLOC_GFX",      "ALLOC_PROFILER"};
    ASSERT_EQ(manager.GetAllocatorCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
        EXPECT_EQ(manager.GetAllocator(i)->GetName(), expected[i]);
    EXPECT_STREQ(manager.GetFallbackAllocator()->GetName(), "ALLOC_FALLBACK");
    EXPECT_STREQ(manager.GetThreadTempAllocator()->GetName(), "ALLOC_TEMP_THREAD");
}

TEST(MemoryManager, TempAllocOnAThreadThatNeverAttachedIsServedUnderDefault)
{
    std::thread([] {
        void* pointer = AllocateWithLabel(64, kMemTempAlloc, 16, __FILE__, __LINE__);
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(NameOfOwner(pointer), "ALLOC_DEFAULT");
        void* grown = ReallocateWithLabel(pointer, 4096, 16, kMemTempAlloc, 0, __FILE__, __LINE__);
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(NameOfOwner(grown), "ALLOC_DEFAULT");
        ConsoleCapture capture;
        FreeWithLabel(grown, kMemTempAlloc);
        EXPECT_EQ(capture.Stop(), "");
        EXPECT_EQ(NameOfOwner(grown), "none");
    }).join();
}

TEST(MemoryManager, ReallocateNullAllocatesAndZeroFrees)
{
    for (MemoryLabel label : {kMemDefault, kMemTempAlloc, kMemTempJobAlloc, kMemNewDelete, kMemTexture})
    {
        SCOPED_TRACE(GetMemoryLabelName(label));
        void* pointer = ReallocateWithLabel(nullptr, 100, 16, label, 0, __FILE__, __LINE__);
        ASSERT_NE(pointer, nullptr);
        EXPECT_STREQ(GetMemoryManager().FindOwningAllocator(pointer)->GetName(),
                     GetMemoryManager().AllocatorForLabel(label)->GetName());
        FillPattern(pointer, 100, 1);
        void* grown = ReallocateWithLabel(pointer, 3000, 16, label, 0, __FILE__, __LINE__);
        ASSERT_NE(grown, nullptr);
        EXPECT_TRUE(HasPattern(grown, 100, 1));
        ConsoleCapture capture;
        EXPECT_EQ(ReallocateWithLabel(grown, 0, 16, label, 0, __FILE__, __LINE__), nullptr);
        EXPECT_EQ(capture.Stop(), "");
        EXPECT_EQ(NameOfOwner(grown), "none");
    }
}

TEST(MemoryManager, ReallocateUnderAnotherLabelMovesTheBlock)
{
    void* pointer = AllocateWithLabel(300, kMemTexture, 16, __FILE__, __LINE__);
    FillPattern(pointer, 300, 8);
    ASSERT_EQ(NameOfOwner(pointer), "ALLOC_GFX");
    void* moved = ReallocateWithLabel(pointer, 500, 16, kMemDefault, 0, __FILE__, __LINE__);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(NameOfOwner(moved), "ALLOC_DEFAULT");
    EXPECT_EQ(NameOfOwner(pointer), moved == pointer ? "ALLOC_DEFAULT" : "none");
    EXPECT_TRUE(HasPattern(moved, 300, 8));
    FreeWithLabel(moved, kMemDefault);
}

TEST(MemoryManager, FailedReallocateKeepsTheOldBlockEverywhere)
{
    for (MemoryLabel label : {kMemDefault, kMemNewDelete, kMemTempAlloc, kMemTempJobAlloc, kMemBaseObject})
    {
        SCOPED_TRACE(GetMemoryLabelName(label));
        void* pointer = AllocateWithLabel(128, label, 16, __FILE__, __LINE__);
        ASSERT_NE(pointer, nullptr);
        FillPattern(pointer, 128, 6);
        std::string owner = NameOfOwner(pointer);
        ConsoleCapture capture;
        EXPECT_EQ(ReallocateWithLabel(pointer, kImpossible, 16, label, kAllocateOptionReturnNullIfOutOfMemory,
                                      __FILE__, __LINE__),
                  nullptr);
        capture.Stop();
        EXPECT_EQ(NameOfOwner(pointer), owner);
        EXPECT_TRUE(HasPattern(pointer, 128, 6));
        // Under the wrong label too.
        ConsoleCapture again;
        EXPECT_EQ(ReallocateWithLabel(pointer, kImpossible, 16, kMemProfiler, 0, __FILE__, __LINE__), nullptr);
        again.Stop();
        EXPECT_EQ(NameOfOwner(pointer), owner);
        EXPECT_TRUE(HasPattern(pointer, 128, 6));
        FreeWithLabel(pointer, label);
    }
}

TEST(MemoryManager, MemoryFromBeforeSetUpIsFreedThroughTheFallbackHeap)
{
    // That memory is made once, by the static initialisers of this process: a repeated run
    // finds it freed by the first and has nothing to check.
    static bool freedByAnEarlierRun = false;
    if (freedByAnEarlierRun)
        GTEST_SKIP() << "the memory from before set-up was freed by an earlier run in this process";
    freedByAnEarlierRun = true;
    MemoryManager& manager = GetMemoryManager();
    BaseAllocator* fallback = manager.GetFallbackAllocator();
    EXPECT_FALSE(gAllocatedBeforeSetup.wasInitialized);
    const MemoryLabel freeLabels[AllocatedBeforeSetup::kCount] = {kMemDefault,  kMemNewDelete, kMemProfiler,
                                                                  kMemTexture, kMemFile,      kMemAudio};
    for (int i = 0; i < AllocatedBeforeSetup::kCount; ++i)
    {
        SCOPED_TRACE(i);
        void* pointer = gAllocatedBeforeSetup.pointers[i];
        ASSERT_NE(pointer, nullptr);
        EXPECT_TRUE(fallback->Owns(pointer));
        EXPECT_EQ(NameOfOwner(pointer), "ALLOC_FALLBACK");
        EXPECT_TRUE(HasPattern(pointer, AllocatedBeforeSetup::kSize, static_cast<uint8_t>(i)));
        size_t used = fallback->UsedBytes();
        size_t blockSize = fallback->SizeOf(pointer);
        ConsoleCapture capture;
        FreeWithLabel(pointer, freeLabels[i]);
        EXPECT_EQ(capture.Stop(), "");
        EXPECT_FALSE(fallback->Owns(pointer));
        EXPECT_EQ(fallback->UsedBytes(), used - blockSize);
    }
    EXPECT_TRUE(fallback->Owns(gNewBeforeSetup));
    delete[] gNewBeforeSetup;
    EXPECT_FALSE(fallback->Owns(gNewBeforeSetup));
    EXPECT_TRUE(fallback->Validate());
}

TEST(MemoryManager, OutOfMemoryReport)
{
    struct Case
    {
        MemoryLabel label;
        const char* name;
    };
    const std::vector<Case> cases = {{kMemTexture, "Texture"}, {kMemDefault, "Default"}, {kMemNewDelete, "NewDelete"},
                                     {kMemTempJobAlloc, "TempJobAlloc"}, {kMemSketchUp, "SketchUp"}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ConsoleCapture capture;
        EXPECT_EQ(AllocateWithLabel(kImpossible, test.label, 16, "SomeFile.cpp", 77), nullptr);
        std::string output = capture.Stop();
        const std::string report = std::string("Could not allocate memory: System out of memory!\n") +
                                   "Trying to allocate: 1152921504606846976B with 16 alignment. MemoryLabel: " +
                                   test.name + "\nAllocation happend at: Line:77 in SomeFile.cpp\nMemory overview\n\n";
        // Printed once to the console and logged once.
        EXPECT_EQ(CountOccurrences(output, report), 2) << output;
        for (const char* allocator : {"ALLOC_DEFAULT", "ALLOC_TEMP_JOB", "IOS new_delete", "ALLOC_GAMEOBJECT",
                                      "ALLOC_GFX", "ALLOC_PROFILER"})
            EXPECT_EQ(CountOccurrences(output, std::string("[ ") + allocator + " ] used: "), 2) << allocator;
        EXPECT_EQ(output.find("ALLOC_FALLBACK"), std::string::npos);
        EXPECT_EQ(output.find("ALLOC_TEMP_THREAD"), std::string::npos);
    }
    // The program goes on.
    void* pointer = AllocateWithLabel(16, kMemTexture, 16, __FILE__, __LINE__);
    EXPECT_NE(pointer, nullptr);
    FreeWithLabel(pointer, kMemTexture);
}

TEST(MemoryManager, AFailureUnderACustomLabelNamesItCustom)
{
    for (MemoryLabel label : {MemoryLabel(110), MemoryLabel(120), MemoryLabel(621)})
    {
        ConsoleCapture capture;
        EXPECT_EQ(AllocateWithLabel(64, label, 16, "Custom.cpp", 5), nullptr);
        std::string output = capture.Stop();
        EXPECT_EQ(CountOccurrences(output, "Trying to allocate: 64B with 16 alignment. MemoryLabel: Custom\n"), 2)
            << label;
    }
}

TEST(MemoryManager, OptionBitZeroSilencesTheManager)
{
    ConsoleCapture capture;
    EXPECT_EQ(AllocateWithLabelAndOptions(kImpossible, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory,
                                          __FILE__, __LINE__),
              nullptr);
    EXPECT_EQ(AllocateWithLabelAndOptions(64, 16, 120, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__),
              nullptr);
    void* pointer = AllocateWithLabel(64, kMemDefault, 16, __FILE__, __LINE__);
    EXPECT_EQ(ReallocateWithLabel(pointer, kImpossible, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory,
                                  __FILE__, __LINE__),
              nullptr);
    FreeWithLabel(pointer, kMemDefault);
    EXPECT_EQ(capture.Stop(), "");
}

TEST(MemoryManager, MemoryOverviewLines)
{
    // The profiler labels have no other user, so their allocator holds only this block.
    char storage[4096];
    ReportText text(storage, sizeof(storage));
    void* pointer = AllocateWithLabel(1000, kMemProfiler, 16, __FILE__, __LINE__);
    GetMemoryManager().AppendMemoryOverview(text);
    FreeWithLabel(pointer, kMemProfiler);
    std::string overview = text.c_str();
    ASSERT_EQ(overview.substr(0, 17), "Memory overview\n\n");
    std::vector<std::string> names;
    size_t at = 17;
    while (at < overview.size())
    {
        size_t end = overview.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        std::string line = overview.substr(at, end + 1 - at);
        at = end + 1;
        char name[64];
        size_t used = 0, peak = 0, reserved = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "[ %63[A-Za-z_ ] ] used: %zuB | peak: %zuB | reserved: %zuB \n", name,
                              &used, &peak, &reserved),
                  4)
            << line;
        std::string trimmed = name;
        trimmed.erase(trimmed.find_last_not_of(' ') + 1);
        char rebuilt[256];
        std::snprintf(rebuilt, sizeof(rebuilt), "[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", trimmed.c_str(),
                      used, peak, reserved);
        EXPECT_EQ(line, rebuilt);
        names.push_back(trimmed);
        if (trimmed == "ALLOC_PROFILER")
        {
            EXPECT_EQ(used, 1000u);
            EXPECT_GE(peak, 1000u);
            EXPECT_EQ(reserved, 1019u);
        }
    }
    EXPECT_EQ(names.size(), 6u);
}

TEST(MemoryManager, ReportTextIsCutAtItsCapacity)
{
    char storage[16];
    ReportText text(storage, sizeof(storage));
    text.AppendFormat("%s", "0123456789");
    text.AppendFormat("%s", "abcdefghij");
    EXPECT_EQ(std::string(text.c_str()), "0123456789abcde");
    EXPECT_EQ(text.size(), 15u);
    text.AppendFormat("more");
    EXPECT_EQ(text.size(), 15u);
}

TEST(MemoryManager, ForeignPointersAreReportedAndNeverFreed)
{
    const std::vector<MemoryLabel> labels = {kMemDefault,      kMemNewDelete, kMemTempAlloc, kMemTempJobAlloc,
                                             kMemTempOverflow, kMemTexture,   MemoryLabel(130)};
    for (MemoryLabel label : labels)
    {
        SCOPED_TRACE(GetMemoryLabelName(label));
        char* foreign = static_cast<char*>(std::malloc(64));
        ASSERT_NE(foreign, nullptr);
        FillPattern(foreign, 64, 3);
        ConsoleCapture capture;
        FreeWithLabel(foreign, label);
        std::string output = capture.Stop();
        EXPECT_EQ(CountOccurrences(output, kForeignPointerText), 1) << output;
        // Still intact and still the caller's: the C heap never saw it.
        EXPECT_TRUE(HasPattern(foreign, 64, 3));
        std::free(foreign);

        // A pointer into the middle of a live allocation is foreign too.
        char* live = static_cast<char*>(AllocateWithLabel(256, label == 130 ? kMemDefault : label, 16, __FILE__, __LINE__));
        ASSERT_NE(live, nullptr);
        FillPattern(live, 256, 4);
        ConsoleCapture interior;
        FreeWithLabel(live + 32, label);
        EXPECT_EQ(CountOccurrences(interior.Stop(), kForeignPointerText), 1);
        EXPECT_TRUE(HasPattern(live, 256, 4));
        FreeWithLabel(live, label == 130 ? kMemDefault : label);
    }
    int onTheStack = 0;
    ConsoleCapture capture;
    FreeWithLabel(&onTheStack, kMemDefault);
    EXPECT_EQ(CountOccurrences(capture.Stop(), kForeignPointerText), 1);
}

TEST(MemoryManager, DoubleFreesAreReportedOnceAndHarmless)
{
    for (MemoryLabel label : {kMemDefault, kMemNewDelete, kMemTempAlloc, kMemTempJobAlloc, kMemTempOverflow,
                              kMemBaseObject, kMemVertexData})
    {
        SCOPED_TRACE(GetMemoryLabelName(label));
        void* keep = AllocateWithLabel(64, label, 16, __FILE__, __LINE__);
        void* pointer = AllocateWithLabel(64, label, 16, __FILE__, __LINE__);
        ASSERT_TRUE(keep && pointer);
        FillPattern(keep, 64, 2);
        ConsoleCapture first;
        FreeWithLabel(pointer, label);
        EXPECT_EQ(first.Stop(), "");
        ConsoleCapture second;
        FreeWithLabel(pointer, label);
        EXPECT_EQ(CountOccurrences(second.Stop(), kForeignPointerText), 1);
        // The allocators carry on.
        void* next = AllocateWithLabel(64, label, 16, __FILE__, __LINE__);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(HasPattern(keep, 64, 2));
        FreeWithLabel(next, label);
        FreeWithLabel(keep, label);
    }
    int* object = new int(5);
    uintptr_t address = Address(object);
    delete object;
    ConsoleCapture capture;
    ::operator delete(const_cast<void*>(At(address)));
    EXPECT_EQ(CountOccurrences(capture.Stop(), kForeignPointerText), 1);
}

TEST(MemoryManager, FreeingUnderTheWrongLabelFindsTheOwner)
{
    struct Case
    {
        MemoryLabel allocated, freed;
    };
    const std::vector<Case> cases = {
        {kMemTexture, kMemDefault},  {kMemDefault, kMemTexture},     {kMemNewDelete, kMemBaseObject},
        {kMemTempJobAlloc, kMemDefault}, {kMemTempAlloc, kMemDefault}, {kMemDefault, kMemTempAlloc},
        {kMemDefault, kMemTempJobAlloc}, {kMemProfiler, kMemTempOverflow},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << GetMemoryLabelName(test.allocated) << " freed as "
                                        << GetMemoryLabelName(test.freed));
        void* pointer = AllocateWithLabel(80, test.allocated, 16, __FILE__, __LINE__);
        ASSERT_NE(pointer, nullptr);
        ConsoleCapture capture;
        FreeWithLabel(pointer, test.freed);
        EXPECT_EQ(capture.Stop(), "");
        EXPECT_EQ(NameOfOwner(pointer), "none");
    }
}

// Small blocks of a label named where they are made take the entry points' cached path; past the
// thread's counter threshold (64 KiB) and a size class's free-list limit (64) they go through the
// heap. The label's allocator counts every block either way, also one freed under a wrong label.
TEST(MemoryManager, SmallBlocksOfANamedLabelAreCountedOnEveryPath)
{
    BaseAllocator* profiler = GetMemoryManager().AllocatorForLabel(kMemMemoryProfiler);
    ASSERT_NE(profiler, nullptr);
    // A thread of its own: a fresh cache, and no other block of this label on it.
    std::thread([profiler] {
        const size_t used = profiler->UsedBytes();
        const size_t count = profiler->AllocationCount();
        std::vector<void*> blocks;
        std::vector<size_t> sizes;
        size_t bytes = 0;
        for (int i = 0; i < 3000; ++i)
        {
            const size_t size = 1 + (static_cast<size_t>(i) * 37) % 256;
            void* block = ORVEX_MALLOC(kMemMemoryProfiler, size);
            ASSERT_NE(block, nullptr);
            FillPattern(block, size, static_cast<uint8_t>(i));
            blocks.push_back(block);
            sizes.push_back(size);
            bytes += size;
            if (i % 250 == 0)
            {
                ASSERT_EQ(profiler->UsedBytes(), used + bytes);
                ASSERT_EQ(profiler->AllocationCount(), count + blocks.size());
            }
        }
        EXPECT_EQ(profiler->UsedBytes(), used + bytes);
        EXPECT_EQ(profiler->AllocationCount(), count + blocks.size());
        EXPECT_GE(profiler->PeakUsedBytes(), used + bytes);
        // Every third block first, a few of them under another label, then the rest.
        for (int pass = 0; pass < 2; ++pass)
        {
            for (size_t i = 0; i < blocks.size(); ++i)
            {
                if ((i % 3 == 0) != (pass == 0) || blocks[i] == nullptr)
                    continue;
                ASSERT_TRUE(HasPattern(blocks[i], sizes[i], static_cast<uint8_t>(i)));
                if (i % 100 == 0)
                    FreeWithLabel(blocks[i], kMemDefault);
                else
                    ORVEX_FREE(kMemMemoryProfiler, blocks[i]);
                blocks[i] = nullptr;
                bytes -= sizes[i];
            }
            EXPECT_EQ(profiler->UsedBytes(), used + bytes);
        }
        EXPECT_EQ(profiler->UsedBytes(), used);
        EXPECT_EQ(profiler->AllocationCount(), count);
    }).join();
}

TEST(MemoryManager, CustomLabelSlots)
{
    MemoryManager& manager = GetMemoryManager();
    OrvexDefaultAllocator<LowLevelAllocator> custom("custom");
    MemoryLabel label = manager.AddCustomAllocator(&custom);
    ASSERT_GE(label, kMemFirstCustomLabel);
    EXPECT_EQ(manager.AllocatorForLabel(label), &custom);
    EXPECT_STREQ(GetMemoryLabelName(label), "Custom");

    void* pointer = AllocateWithLabel(100, label, 16, __FILE__, __LINE__);
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(custom.Owns(pointer));
    EXPECT_EQ(manager.FindOwningAllocator(pointer), &custom);
    void* grown = ReallocateWithLabel(pointer, 400, 16, label, 0, __FILE__, __LINE__);
    EXPECT_TRUE(custom.Owns(grown));
    // Found by the owner search when freed under another label.
    FreeWithLabel(grown, kMemDefault);
    EXPECT_FALSE(custom.Owns(grown));
    EXPECT_EQ(custom.AllocationCount(), 0u);

    manager.RemoveCustomAllocator(label);
    EXPECT_EQ(manager.AllocatorForLabel(label), nullptr);
    // The freed slot is the next one handed out.
    OrvexDefaultAllocator<LowLevelAllocator> another("another");
    EXPECT_EQ(manager.AddCustomAllocator(&another), label);
    MemoryLabel second = manager.AddCustomAllocator(&custom);
    EXPECT_NE(second, label);
    manager.RemoveCustomAllocator(label);
    manager.RemoveCustomAllocator(second);
    manager.RemoveCustomAllocator(second);
    EXPECT_EQ(manager.AllocatorForLabel(second), nullptr);
    EXPECT_EQ(manager.AllocatorForLabel(-1), nullptr);
    EXPECT_EQ(manager.AllocatorForLabel(MemoryLabel(kMemFirstCustomLabel) + MemoryLabel(MemoryManager::kMaxCustomAllocators)), nullptr);
}

TEST(MemoryManager, OperatorNewAndDeleteFormsUseNewDelete)
{
    struct alignas(64) Wide
    {
        char bytes[64];
    };
    BaseAllocator* newDelete = GetMemoryManager().AllocatorForLabel(kMemNewDelete);
    int* single = new int(3);
    int* array = new int[10];
    int* quiet = new (std::nothrow) int(4);
    int* quietArray = new (std::nothrow) int[7];
    Wide* wide = new Wide;
    Wide* wideArray = new Wide[3];
    Wide* wideQuiet = new (std::nothrow) Wide;
    // Addresses only: the blocks are checked after they are gone.
    const std::vector<uintptr_t> plain = {Address(single), Address(array), Address(quiet), Address(quietArray)};
    const std::vector<uintptr_t> aligned = {Address(wide), Address(wideArray), Address(wideQuiet)};
    for (uintptr_t address : plain)
        EXPECT_TRUE(newDelete->Owns(At(address)));
    for (uintptr_t address : aligned)
    {
        EXPECT_TRUE(IsAligned(At(address), 64));
        EXPECT_TRUE(newDelete->Owns(At(address)));
    }

    delete single;
    delete[] array;
    delete quiet;
    delete[] quietArray;
    delete wide;
    delete[] wideArray;
    ::operator delete(wideQuiet, std::align_val_t(64), std::nothrow);
    for (const std::vector<uintptr_t>* addresses : {&plain, &aligned})
        for (uintptr_t address : *addresses)
            EXPECT_FALSE(newDelete->Owns(At(address)));

    std::vector<uintptr_t> freed;
    void* sized = ::operator new(48);
    freed.push_back(Address(sized));
    ::operator delete(sized, size_t(48));
    void* sizedArray = ::operator new[](48);
    freed.push_back(Address(sizedArray));
    ::operator delete[](sizedArray, size_t(48));
    void* alignedSized = ::operator new(100, std::align_val_t(128));
    EXPECT_TRUE(IsAligned(alignedSized, 128));
    freed.push_back(Address(alignedSized));
    ::operator delete(alignedSized, size_t(100), std::align_val_t(128));
    void* quietDelete = ::operator new(10, std::nothrow);
    freed.push_back(Address(quietDelete));
    ::operator delete(quietDelete, std::nothrow);
    for (uintptr_t address : freed)
        EXPECT_FALSE(newDelete->Owns(At(address)));

    // A request the heap cannot meet is reported and answered with null.
    ConsoleCapture capture;
    EXPECT_EQ(::operator new(kImpossible, std::nothrow), nullptr);
    EXPECT_NE(capture.Stop().find("MemoryLabel: NewDelete"), std::string::npos);
}

TEST(MemoryManager, FreeWithLabelNoThrow)
{
    void* pointer = AllocateWithLabel(32, kMemDefault, 16, __FILE__, __LINE__);
    FreeWithLabelNoThrow(pointer, kMemDefault);
    EXPECT_EQ(NameOfOwner(pointer), "none");
    FreeWithLabelNoThrow(nullptr, kMemDefault);
}

TEST(MemoryManager, ThreadStacks)
{
    MemoryManager& manager = GetMemoryManager();
    ASSERT_NE(manager.GetThreadStackAllocator(), nullptr);
    EXPECT_EQ(manager.GetThreadStackAllocator()->GetBlockSize(), 1048576u);
    struct Case
    {
        size_t tempSize, resize, expected;
    };
    const std::vector<Case> cases = {{0, 0, 65536}, {131072, 0, 131072}, {0, 262144, 262144}};
    for (const Case& test : cases)
    {
        std::thread([&manager, test] {
            EXPECT_EQ(manager.GetThreadStackAllocator(), nullptr);
            manager.AttachThread(test.tempSize);
            StackAllocator* stack = manager.GetThreadStackAllocator();
            ASSERT_NE(stack, nullptr);
            // A second attach keeps the stack.
            manager.AttachThread(0);
            EXPECT_EQ(manager.GetThreadStackAllocator(), stack);
            if (test.resize)
                manager.ResizeThreadTempBlock(test.resize);
            EXPECT_EQ(stack->GetBlockSize(), test.expected);
            EXPECT_EQ(NameOfOwner(stack), "ALLOC_DEFAULT"); // label Manager
            void* pointer = AllocateWithLabel(100, kMemTempAlloc, 16, __FILE__, __LINE__);
            EXPECT_TRUE(stack->Owns(pointer));
            FreeWithLabel(pointer, kMemTempAlloc);
            // Overflow, then growth after the thread's frame ends.
            void* big = AllocateWithLabel(test.expected + 1, kMemTempAlloc, 16, __FILE__, __LINE__);
            ASSERT_NE(big, nullptr);
            EXPECT_EQ(stack->OverflowBytesInUse(), test.expected + 1);
            FreeWithLabel(big, kMemTempAlloc);
            manager.EndFrameForThread();
            EXPECT_GT(stack->GetBlockSize(), test.expected);
            manager.DetachThread();
            EXPECT_EQ(manager.GetThreadStackAllocator(), nullptr);
            EXPECT_EQ(NameOfOwner(stack), "none");
            // Detached: TempAlloc falls back to Default.
            void* after = AllocateWithLabel(100, kMemTempAlloc, 16, __FILE__, __LINE__);
            EXPECT_EQ(NameOfOwner(after), "ALLOC_DEFAULT");
            FreeWithLabel(after, kMemTempAlloc);
        }).join();
    }
    EXPECT_TRUE(manager.IsInitialized());
}

// The engine's own threads get their stack from the thread start routine and lose it at its end.
TEST(MemoryManager, EngineThreadsHoldATemporaryStackWhileTheyRun)
{
    struct Seen
    {
        StackAllocator* stack = nullptr;
        size_t blockSize = 0;
        bool servesTempAlloc = false;
    } seen;
    Thread thread;
    thread.Run(
        [](void* data) -> void* {
            Seen& seen = *static_cast<Seen*>(data);
            seen.stack = GetMemoryManager().GetThreadStackAllocator();
            if (seen.stack == nullptr)
                return nullptr;
            seen.blockSize = seen.stack->GetBlockSize();
            void* pointer = AllocateWithLabel(100, kMemTempAlloc, 16, __FILE__, __LINE__);
            seen.servesTempAlloc = seen.stack->Owns(pointer);
            FreeWithLabel(pointer, kMemTempAlloc);
            return nullptr;
        },
        &seen);
    thread.WaitForExit(false);
    ASSERT_NE(nullptr, seen.stack);
    EXPECT_EQ(65536u, seen.blockSize);
    EXPECT_TRUE(seen.servesTempAlloc);
    EXPECT_EQ(NameOfOwner(seen.stack), "none") << "the stack is gone with its thread";
}

// The entry points take the stack's common cases ahead of the manager; every alignment, and a
// free out of order, must still end on the stack with its statistics back where they began.
TEST(MemoryManager, TempAllocAtEveryAlignmentStaysOnTheThreadStack)
{
    StackAllocator* stack = GetMemoryManager().GetThreadStackAllocator();
    ASSERT_NE(stack, nullptr);
    ASSERT_TRUE(stack->IsEmpty());
    const size_t used = stack->UsedBytes();
    const size_t count = stack->AllocationCount();
    const size_t alignments[] = {0, 1, 8, 16, 32, 64, 128, 16};
    std::vector<void*> pointers;
    for (size_t alignment : alignments)
    {
        void* pointer = AllocateWithLabelAndOptions(24, alignment, kMemTempAlloc, kAllocateOptionNone, __FILE__,
                                                    __LINE__);
        ASSERT_NE(pointer, nullptr);
        EXPECT_TRUE(IsAlignedTo(pointer, RoundUpAlignment(alignment))) << alignment;
        EXPECT_TRUE(stack->Owns(pointer)) << alignment;
        pointers.push_back(pointer);
    }
    EXPECT_EQ(stack->UsedBytes(), used + 24 * pointers.size());
    EXPECT_EQ(stack->AllocationCount(), count + pointers.size());
    // The second and fifth first, then the rest from the top.
    FreeWithLabel(pointers[1], kMemTempAlloc);
    FreeWithLabel(pointers[4], kMemTempAlloc);
    EXPECT_EQ(stack->AllocationCount(), count + pointers.size() - 2);
    for (size_t i = pointers.size(); i-- > 0;)
        if (i != 1 && i != 4)
            FreeWithLabel(pointers[i], kMemTempAlloc);
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(stack->UsedBytes(), used);
    EXPECT_EQ(stack->AllocationCount(), count);
    // Empty again: the next allocation starts where the first did.
    void* again = AllocateWithLabel(24, kMemTempAlloc, 0, __FILE__, __LINE__);
    EXPECT_EQ(again, pointers[0]);
    FreeWithLabel(again, kMemTempAlloc);
}

TEST(MemoryManager, EndFrameGrowsTheMainThreadStack)
{
    MemoryManager& manager = GetMemoryManager();
    StackAllocator* stack = manager.GetThreadStackAllocator();
    ASSERT_NE(stack, nullptr);
    ASSERT_TRUE(stack->IsEmpty());
    ASSERT_EQ(stack->GetBlockSize(), 1048576u);
    void* big = AllocateWithLabel(1048576 + 300 * 1024, kMemTempAlloc, 16, __FILE__, __LINE__);
    ASSERT_NE(big, nullptr);
    manager.EndFrame(false);
    EXPECT_EQ(stack->GetBlockSize(), 1048576u);
    FreeWithLabel(big, kMemTempAlloc);
    manager.EndFrame(false);
    EXPECT_EQ(stack->GetBlockSize(), 3u * 1048576u);
    // The main thread's stack is shared by every test of this program.
    EXPECT_TRUE(stack->ResizeBlock(1048576));
}

TEST(MemoryManager, TempAllocationsFromManyThreadsAtOnce)
{
    MemoryManager& manager = GetMemoryManager();
    std::atomic<bool> failed{false};
    std::atomic<int> attached{0};
    const int threadCount = 8;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
    {
        threads.emplace_back([&, t] {
            manager.AttachThread(0);
            StackAllocator* stack = manager.GetThreadStackAllocator();
            if (stack == nullptr)
            {
                failed = true;
                return;
            }
            attached++;
            std::mt19937 random(t + 100);
            struct Live
            {
                void* pointer;
                size_t size;
                uint8_t seed;
                MemoryLabel label;
            };
            std::vector<Live> live;
            for (int frame = 0; frame < 20; ++frame)
            {
                for (int i = 0; i < 400; ++i)
                {
                    bool allocate = live.size() < 40 && random() % 3 != 0;
                    if (allocate)
                    {
                        size_t size = 1 + random() % (random() % 50 == 0 ? 200000 : 2000);
                        MemoryLabel label = random() % 4 == 0 ? kMemTempJobAlloc : kMemTempAlloc;
                        void* pointer = AllocateWithLabel(size, label, 16, __FILE__, __LINE__);
                        if (pointer == nullptr || !IsAligned(pointer, 16))
                        {
                            failed = true;
                            return;
                        }
                        uint8_t seed = static_cast<uint8_t>(random());
                        FillPattern(pointer, size, seed);
                        live.push_back({pointer, size, seed, label});
                    }
                    else if (!live.empty())
                    {
                        // Mostly last-in-first-out, sometimes from the middle.
                        size_t index = random() % 4 == 0 ? random() % live.size() : live.size() - 1;
                        Live entry = live[index];
                        if (!HasPattern(entry.pointer, entry.size, entry.seed))
                            failed = true;
                        if (random() % 5 == 0)
                        {
                            size_t size = 1 + random() % 4000;
                            void* moved = ReallocateWithLabel(entry.pointer, size, 16, entry.label, 0, __FILE__,
                                                              __LINE__);
                            if (moved == nullptr || !HasPattern(moved, std::min(size, entry.size), entry.seed))
                                failed = true;
                            FillPattern(moved, size, entry.seed);
                            live[index] = {moved, size, entry.seed, entry.label};
                            continue;
                        }
                        FreeWithLabel(entry.pointer, entry.label);
                        live.erase(live.begin() + static_cast<long>(index));
                    }
                }
                while (!live.empty())
                {
                    Live entry = live.back();
                    if (!HasPattern(entry.pointer, entry.size, entry.seed))
                        failed = true;
                    FreeWithLabel(entry.pointer, entry.label);
                    live.pop_back();
                }
                if (!stack->IsEmpty() || stack->OverflowBytesInUse() != 0)
                    failed = true;
                manager.EndFrameForThread();
            }
            manager.DetachThread();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(attached, threadCount);
    EXPECT_FALSE(failed);
    EXPECT_EQ(manager.AllocatorForLabel(kMemTempJobAlloc)->UsedBytes(), 0u);
    EXPECT_TRUE(manager.GetThreadStackAllocator()->IsEmpty());
}

TEST(MemoryManagerDeathTest, ShutdownRoutesEveryLabelToTheFallbackHeap)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            MemoryManager& manager = GetMemoryManager();
            void* before = AllocateWithLabel(64, kMemDefault, 16, __FILE__, __LINE__);
            void* stack = AllocateWithLabel(64, kMemTempAlloc, 16, __FILE__, __LINE__);
            FreeWithLabel(stack, kMemTempAlloc);
            manager.EndFrame(true);
            // A worker still attached when the main thread shuts the manager down.
            std::atomic<int> step{0};
            bool workerOk = false;
            std::thread worker([&] {
                manager.AttachThread(0);
                StackAllocator* own = manager.GetThreadStackAllocator();
                step = 1;
                while (step != 2)
                    std::this_thread::yield();
                void* late = AllocateWithLabel(64, kMemTempAlloc, 16, __FILE__, __LINE__);
                workerOk = own != nullptr && late != nullptr && manager.GetFallbackAllocator()->Owns(late) &&
                           own->AllocationCount() == 0;
                FreeWithLabel(late, kMemTempAlloc);
                workerOk = workerOk && !manager.GetFallbackAllocator()->Owns(late);
            });
            while (step != 1)
                std::this_thread::yield();
            manager.DetachThread();
            step = 2;
            worker.join();
            bool ok = workerOk && !manager.IsInitialized() && manager.GetAllocatorCount() == 0 &&
                      manager.GetThreadTempAllocator() == nullptr && manager.GetThreadStackAllocator() == nullptr;
            for (MemoryLabel label = 0; label < kMemLabelCount; ++label)
                ok = ok && manager.AllocatorForLabel(label) == manager.GetFallbackAllocator();
            void* after = AllocateWithLabel(64, kMemTempAlloc, 16, __FILE__, __LINE__);
            ok = ok && after != nullptr && manager.GetFallbackAllocator()->Owns(after);
            FreeWithLabel(after, kMemTexture);
            ok = ok && !manager.GetFallbackAllocator()->Owns(after);
            // Memory of the retired allocators still goes back to them, whatever the label.
            ok = ok && NameOfOwner(before) == "ALLOC_DEFAULT";
            FreeWithLabel(before, kMemTexture);
            ok = ok && NameOfOwner(before) == "none";
            int* late = new int(3);
            ok = ok && manager.GetFallbackAllocator()->Owns(late);
            delete late;
            // A foreign pointer is dropped.
            void* foreign = std::malloc(16);
            FreeWithLabel(foreign, kMemDefault);
            std::free(foreign);
            // A second shutdown and attach do nothing.
            manager.DetachThread();
            manager.AttachThread(0);
            ok = ok && manager.GetThreadStackAllocator() == nullptr && !manager.IsInitialized();
            std::fflush(stdout);
            std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(MemoryManagerDeathTest, StoppingTheEngineRuntimeShutsTheManagerDown)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            MemoryManager& manager = GetMemoryManager();
            bool ok = IsEngineRuntimeStarted() && manager.IsInitialized();
            StopEngineRuntime();
            ok = ok && !manager.IsInitialized() && manager.GetAllocatorCount() == 0 &&
                 manager.GetThreadStackAllocator() == nullptr;
            void* after = AllocateWithLabel(64, kMemBaseObject, 16, __FILE__, __LINE__);
            ok = ok && after != nullptr && manager.GetFallbackAllocator()->Owns(after);
            FreeWithLabel(after, kMemBaseObject);
            std::fflush(stdout);
            std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
