#include "Runtime/Player/WeldVertices.h"
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/NextPowerOfTwo.h"

namespace
{
uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

uint32_t HashPosition(const Vector3f& p, uint32_t bucketMask)
{
    uint32_t h = (FloatBits(p.x) + 11u * FloatBits(p.y) - 17u * FloatBits(p.z)) & 0x7FFFFFFFu;
    h = (h ^ (h >> 12) ^ (h >> 22)) & bucketMask;
    return h;
}
} // namespace

bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices,
                  dynamic_array<int32_t>& remap)
{
    const size_t n = positions.size();
    // An index past the vertices would read outside the remap table.
    for (uint16_t index : indices)
    {
        if (index >= n)
        {
            ErrorString("WeldVertices: a triangle index names no vertex");
            return false;
        }
    }

    const size_t bucketCount = NextPowerOfTwo(n);
    const uint32_t bucketMask = uint32_t(bucketCount - 1);
    int32_t* table = static_cast<int32_t*>(ORVEX_MALLOC(kMemTempAlloc, sizeof(int32_t) * (bucketCount + n)));
    int32_t* buckets = table;
    int32_t* next = table + bucketCount;
    for (size_t b = 0; b < bucketCount; ++b)
        buckets[b] = -1;
    remap.resize_uninitialized(n);

    size_t kept = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const Vector3f p = positions[i];
        const uint32_t bucket = HashPosition(p, bucketMask);
        int32_t match = -1;
        for (int32_t k = buckets[bucket]; k != -1; k = next[k])
        {
            const Vector3f& q = positions[size_t(k)];
            if (q.x == p.x && q.y == p.y && q.z == p.z)
            {
                match = k;
                break;
            }
        }
        if (match != -1)
        {
            remap[i] = match;
            continue;
        }
        positions[kept] = p;
        next[kept] = buckets[bucket];
        buckets[bucket] = int32_t(kept);
        remap[i] = int32_t(kept);
        ++kept;
    }
    ORVEX_FREE(kMemTempAlloc, table);

    if (kept == n)
        return false;
    positions.resize_uninitialized(kept);
    for (uint16_t& index : indices)
        index = uint16_t(remap[index]);
    return true;
}
