#pragma once
// One usage event: a JSON value and its flags, shared by reference count.
#include <atomic>
#include <cstdint>
#include <string>

struct DataBlockEvent
{
    enum
    {
        // Flag bit 0: counted separately as flagged.
        kFlagged = 1,
    };

    std::string text;
    uint32_t flags = 0;
    std::atomic<int32_t> referenceCount{1};

    // Allocated under the web service's label, with one reference.
    static DataBlockEvent* Create(const std::string& text, uint32_t flags);
    void Retain();
    // Frees the event when the last reference goes.
    void Release();
};
