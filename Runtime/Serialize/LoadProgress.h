#pragma once
// Progress of the list loads of the persistent manager: after each object, done grows by
// one (never past total) and the target reads done × weight ÷ total (1 when total is 0).
#include <atomic>

class Object;

struct LoadProgress
{
    typedef void (*ObjectCallback)(Object& object, void* userData);

    // May be null.
    std::atomic<float>* progress = nullptr;
    float weight = 1.0f;
    float total = 0.0f;
    float done = 0.0f;
    // Called for each object read; may be null.
    ObjectCallback callback = nullptr;
    void* userData = nullptr;

    void Advance();
};
