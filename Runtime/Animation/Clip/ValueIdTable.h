#pragma once
// The fixed IDs by which the animation runtime names some of its values: the CRC-32 of each
// name, in a process-wide table of 103 entries read by position.
#include <cstdint>

struct ValueIdEntry
{
    uint32_t id;
    const char* name;
};

constexpr int kValueIdCount = 103;

// Positions the clip bindings read.
enum ValueIdPosition : int32_t
{
    kValueIdGravityWeight = 43,
    kValueIdPositionX = 92,
    kValueIdQuaternionX = 95,
    kValueIdScaleX = 99,
    kValueIdDynamicCurve = 102,
};

// The first entry; built on the first call, never changed afterwards.
const ValueIdEntry* GetValueIdTable();
// The id at a position in 0..102 (not checked).
uint32_t GetValueId(int32_t position);
