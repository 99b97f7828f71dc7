#include <gtest/gtest.h>
#include "tests/TestSupport/ConsoleCapture.h"
#include <sys/mman.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"

namespace
{
// Counts live instances so that leaks and double destruction show.
struct Tracked
{
    static int live;
    std::string text;
    explicit Tracked(std::string t = "") : text(std::move(t)) { ++live; }
    Tracked(const Tracked& o) : text(o.text) { ++live; }
    Tracked(Tracked&& o) noexcept : text(std::move(o.text)) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    Tracked& operator=(Tracked&&) = default;
    ~Tracked() { --live; }
};
int Tracked::live = 0;

struct alignas(64) Wide
{
    float values[16];
};


std::vector<int> Contents(const dynamic_array<int>& a) { return std::vector<int>(a.begin(), a.end()); }
}

TEST(DynamicArray, EmptyArrayHasNoStorage)
{
    dynamic_array<int> a(kMemTempAlloc);
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.capacity(), 0u);
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(a.owns_data());
    EXPECT_EQ(a.get_label(), kMemTempAlloc);
}

TEST(DynamicArray, PushBackDoublesCapacityFromOne)
{
    dynamic_array<int> a;
    std::vector<size_t> capacities;
    for (int i = 0; i < 9; ++i)
    {
        ASSERT_TRUE(a.push_back(i));
        capacities.push_back(a.capacity());
    }
    EXPECT_EQ(capacities, (std::vector<size_t>{1, 2, 4, 4, 8, 8, 8, 8, 16}));
    EXPECT_EQ(Contents(a), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(a.front(), 0);
    EXPECT_EQ(a.back(), 8);
}

TEST(DynamicArray, ReserveKeepsContentsAndIgnoresSmallerRequests)
{
    dynamic_array<int> a;
    a.push_back(7);
    a.push_back(8);
    ASSERT_TRUE(a.reserve(100));
    EXPECT_EQ(a.capacity(), 100u);
    ASSERT_TRUE(a.reserve(10));
    EXPECT_EQ(a.capacity(), 100u);
    EXPECT_EQ(Contents(a), (std::vector<int>{7, 8}));
}

TEST(DynamicArray, StorageHasTheElementAlignment)
{
    dynamic_array<Wide> a;
    for (int i = 0; i < 20; ++i)
    {
        Wide w{};
        w.values[0] = float(i);
        ASSERT_TRUE(a.push_back(w));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(a.data()) % 64, 0u) << "after " << i + 1 << " elements";
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a[i].values[0], float(i));
}

TEST(DynamicArray, PushBackOverBorrowedStorageCopiesFirst)
{
    int lender[3] = {1, 2, 3};
    dynamic_array<int> a;
    ASSERT_TRUE(a.assign_external(lender, lender + 3));
    EXPECT_FALSE(a.owns_data());
    EXPECT_EQ(a.data(), lender);
    EXPECT_EQ(a.capacity(), 3u);

    ASSERT_TRUE(a.push_back(4));
    EXPECT_TRUE(a.owns_data());
    EXPECT_NE(a.data(), lender);
    EXPECT_EQ(a.capacity(), 6u);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 2, 3, 4}));
    a[0] = 100;
    EXPECT_EQ(lender[0], 1);
}

TEST(DynamicArray, BorrowedStorageIsNeverFreed)
{
    // A stack buffer: freeing it would trip the sanitizer build.
    int lender[4] = {1, 2, 3, 4};
    {
        dynamic_array<int> a;
        a.assign_external(lender, lender + 4);
        a.resize(2);
        EXPECT_EQ(a.data(), lender);
        a.clear();
        EXPECT_EQ(a.data(), nullptr);
        EXPECT_EQ(a.capacity(), 0u);
        a.assign_external(lender, lender + 4);
    }
    dynamic_array<int> b;
    b.assign_external(lender, lender + 4);
    dynamic_array<int> c;
    c.push_back(9);
    b = c;  // the copy goes to owned storage, not into the lender
    EXPECT_TRUE(b.owns_data());
    EXPECT_EQ(lender[0], 1);
    EXPECT_EQ(Contents(b), (std::vector<int>{9}));
}

TEST(DynamicArray, SizesPastTheLimitAreRefusedAndReported)
{
    struct Case
    {
        const char* name;
        std::function<bool(dynamic_array<uint8_t>&)> grow;
    };
    std::vector<Case> cases = {
        {"reserve", [](dynamic_array<uint8_t>& a) { return a.reserve(0x80000000u); }},
        {"resize", [](dynamic_array<uint8_t>& a) { return a.resize(0x80000000u); }},
        {"resize with value", [](dynamic_array<uint8_t>& a) { return a.resize(size_t(1) << 32, 7); }},
        {"resize_uninitialized", [](dynamic_array<uint8_t>& a) { return a.resize_uninitialized(0xFFFFFFFFu); }},
    };
    for (const Case& c : cases)
    {
        dynamic_array<uint8_t> a;
        a.push_back(5);
        const uint8_t* before = a.data();
        bool result = true;
        std::string log = CaptureLog([&] { result = c.grow(a); });
        EXPECT_FALSE(result) << c.name;
        EXPECT_NE(log.find("dynamic_array"), std::string::npos) << c.name;
        EXPECT_EQ(a.size(), 1u) << c.name;
        EXPECT_EQ(a.capacity(), 1u) << c.name;
        EXPECT_EQ(a.data(), before) << c.name;
        EXPECT_EQ(a[0], 5) << c.name;
    }
}

TEST(DynamicArray, GrowingAFullArrayIsRefusedNotWrapped)
{
    // A borrowed view at the element limit over reserved, inaccessible address space: any
    // touch of its bytes would crash.
    const size_t reserved = size_t(1) << 31;
    void* space = mmap(nullptr, reserved, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(space, MAP_FAILED);
    uint8_t* first = static_cast<uint8_t*>(space);
    uint8_t* last = first + 0x7FFFFFFFu;
    dynamic_array<uint8_t> a;
    ASSERT_TRUE(a.assign_external(first, last));
    EXPECT_EQ(a.size(), 0x7FFFFFFFu);
    bool pushed = true;
    std::string log = CaptureLog([&] { pushed = a.push_back(1); });
    EXPECT_FALSE(pushed);
    EXPECT_NE(log.find("dynamic_array"), std::string::npos);
    EXPECT_EQ(a.size(), 0x7FFFFFFFu);
    EXPECT_EQ(a.data(), first);
    EXPECT_FALSE(a.owns_data());

    dynamic_array<uint8_t> b;
    bool borrowed = true;
    CaptureLog([&] { borrowed = b.assign_external(first, last + 1); });
    EXPECT_FALSE(borrowed);
    EXPECT_EQ(b.data(), nullptr);
    a.clear();
    munmap(space, reserved);
}

TEST(DynamicArray, ResizeConstructsAndDestroys)
{
    Tracked::live = 0;
    {
        dynamic_array<Tracked> a;
        a.resize(5, Tracked("x"));
        EXPECT_EQ(Tracked::live, 5);
        EXPECT_EQ(a[4].text, "x");
        a.resize(2);
        EXPECT_EQ(Tracked::live, 2);
        a.resize(3);
        EXPECT_EQ(a[2].text, "");
        EXPECT_EQ(Tracked::live, 3);
        // The fill value may live in the array that grows.
        a.resize(40, a[0]);
        EXPECT_EQ(a[39].text, "x");
        EXPECT_EQ(Tracked::live, 40);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(DynamicArray, NonTrivialElementsMoveOnGrowth)
{
    Tracked::live = 0;
    {
        dynamic_array<Tracked> a;
        for (int i = 0; i < 33; ++i)
            a.emplace_back(std::string(20, char('a' + i % 26)));  // heap-held strings
        // An argument that refers into the growing array.
        a.push_back(a[1]);
        EXPECT_EQ(a.size(), 34u);
        EXPECT_EQ(a.back().text, std::string(20, 'b'));
        for (int i = 0; i < 33; ++i)
            ASSERT_EQ(a[i].text, std::string(20, char('a' + i % 26)));
        EXPECT_EQ(Tracked::live, 34);
        a.pop_back();
        EXPECT_EQ(Tracked::live, 33);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(DynamicArray, EraseAndInsert)
{
    struct Case
    {
        const char* name;
        std::function<void(dynamic_array<int>&)> edit;
        std::vector<int> expected;
    };
    std::vector<Case> cases = {
        {"erase first", [](dynamic_array<int>& a) { a.erase(a.begin()); }, {1, 2, 3, 4}},
        {"erase last", [](dynamic_array<int>& a) { a.erase(a.end() - 1); }, {0, 1, 2, 3}},
        {"erase range", [](dynamic_array<int>& a) { a.erase(a.begin() + 1, a.begin() + 4); }, {0, 4}},
        {"erase empty range", [](dynamic_array<int>& a) { a.erase(a.begin() + 2, a.begin() + 2); }, {0, 1, 2, 3, 4}},
        {"insert front", [](dynamic_array<int>& a) { a.insert(a.begin(), 9); }, {9, 0, 1, 2, 3, 4}},
        {"insert middle", [](dynamic_array<int>& a) { a.insert(a.begin() + 2, 9); }, {0, 1, 9, 2, 3, 4}},
        {"insert end", [](dynamic_array<int>& a) { a.insert(a.end(), 9); }, {0, 1, 2, 3, 4, 9}},
        {"insert own element", [](dynamic_array<int>& a) { a.insert(a.begin(), a[3]); }, {3, 0, 1, 2, 3, 4}},
        {"insert own range",
         [](dynamic_array<int>& a) { a.insert(a.begin() + 1, a.begin() + 2, a.end()); },
         {0, 2, 3, 4, 1, 2, 3, 4}},
        {"insert range",
         [](dynamic_array<int>& a) {
             int more[3] = {7, 8, 9};
             a.insert(a.begin() + 4, more, more + 3);
         },
         {0, 1, 2, 3, 7, 8, 9, 4}},
    };
    for (const Case& c : cases)
    {
        for (size_t spare : {size_t(0), size_t(16)})
        {
            dynamic_array<int> a;
            a.reserve(5 + spare);
            for (int i = 0; i < 5; ++i)
                a.push_back(i);
            c.edit(a);
            EXPECT_EQ(Contents(a), c.expected) << c.name << ", spare capacity " << spare;
        }
    }
}

TEST(DynamicArray, InsertAndEraseOfNonTrivialElements)
{
    Tracked::live = 0;
    {
        dynamic_array<Tracked> a;
        for (const char* t : {"a", "b", "c"})
            a.emplace_back(t);
        a.insert(a.begin() + 1, Tracked("x"));
        a.erase(a.begin());
        ASSERT_EQ(a.size(), 3u);
        EXPECT_EQ(a[0].text, "x");
        EXPECT_EQ(a[1].text, "b");
        EXPECT_EQ(a[2].text, "c");
        EXPECT_EQ(Tracked::live, 3);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(DynamicArray, CopyMoveAndSwap)
{
    dynamic_array<int> a(kMemTempAlloc);
    for (int i = 0; i < 4; ++i)
        a.push_back(i);

    dynamic_array<int> copy(a);
    EXPECT_EQ(Contents(copy), Contents(a));
    EXPECT_NE(copy.data(), a.data());
    EXPECT_EQ(copy.get_label(), kMemTempAlloc);

    dynamic_array<int> assigned(kMemDynamicArray);
    assigned.push_back(99);
    assigned = a;
    EXPECT_EQ(Contents(assigned), Contents(a));
    EXPECT_EQ(assigned.get_label(), kMemDynamicArray);
    assigned = assigned;
    EXPECT_EQ(Contents(assigned), Contents(a));

    const int* storage = a.data();
    dynamic_array<int> moved(std::move(a));
    EXPECT_EQ(moved.data(), storage);
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_EQ(a.size(), 0u);

    dynamic_array<int> target;
    target.push_back(1);
    target = std::move(moved);
    EXPECT_EQ(target.data(), storage);
    EXPECT_EQ(target.get_label(), kMemTempAlloc);

    dynamic_array<int> other(kMemDynamicArray);
    other.push_back(42);
    target.swap(other);
    EXPECT_EQ(Contents(target), (std::vector<int>{42}));
    EXPECT_EQ(target.get_label(), kMemDynamicArray);
    EXPECT_EQ(Contents(other), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(other.get_label(), kMemTempAlloc);
}

TEST(DynamicArray, ClearFreesOwnedStorage)
{
    dynamic_array<int> a;
    a.resize_uninitialized(10);
    EXPECT_EQ(a.size(), 10u);
    a.clear();
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.capacity(), 0u);
    a.push_back(1);
    EXPECT_EQ(Contents(a), (std::vector<int>{1}));
}
