#pragma once
// The records of the queue of script messages: a target name, a method name and one plain
// argument (integer, float, text or a nested array of arguments). Every buffer comes from
// array new and is released with array delete, so the release order follows the language:
// an array's elements from the last to the first, each argument's nested array before its
// text, and a message's argument before its method name before its object name.
#include <cstddef>
#include <cstdint>

// An owning (count, data) pair; move-only. `count` is what the producer stored: releasing
// never reads it (array delete knows how many elements it made).
template <class T> struct CountedArray
{
    int32_t count = 0;
    T* data = nullptr;

    CountedArray() = default;
    CountedArray(const CountedArray&) = delete;
    CountedArray& operator=(const CountedArray&) = delete;
    CountedArray(CountedArray&& other) noexcept : count(other.count), data(other.data)
    {
        other.count = 0;
        other.data = nullptr;
    }
    CountedArray& operator=(CountedArray&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            count = other.count;
            data = other.data;
            other.count = 0;
            other.data = nullptr;
        }
        return *this;
    }
    ~CountedArray() { Release(); }

    // n value-initialised elements; none (null data, count 0) for n of 0 or less.
    void Allocate(int32_t n)
    {
        Release();
        if (n <= 0)
            return;
        data = new T[size_t(n)]();
        count = n;
    }
    void Release()
    {
        delete[] data;
        data = nullptr;
        count = 0;
    }
};

enum QueuedMessageArgumentType : int32_t
{
    kQueuedArgumentNone = 0,
    kQueuedArgumentInt = 2,
    kQueuedArgumentFloat = 3,
    kQueuedArgumentText = 4,
    kQueuedArgumentArray = 5,
};

// All alternatives side by side (not a union); a type other than 2 to 5 means no value.
// Whatever the type, the argument releases the text and the array it holds.
struct QueuedMessageArgument
{
    int32_t type = kQueuedArgumentNone;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    // UTF-8 bytes, not terminated; null data is the empty text.
    CountedArray<char> text;
    CountedArray<QueuedMessageArgument> elements;
};

struct QueuedMessage
{
    // NUL-terminated in data; null data reads as the empty name.
    CountedArray<char> objectName;
    CountedArray<char> methodName;
    QueuedMessageArgument argument;
};
