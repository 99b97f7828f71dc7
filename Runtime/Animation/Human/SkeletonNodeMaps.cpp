#include "Runtime/Animation/Human/SkeletonNodeMaps.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"

namespace strovan
{
namespace animation
{
int32_t FindSkeletonNode(const Skeleton& skeleton, uint32_t id)
{
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
        if (skeleton.m_ID.Get()[i] == id)
            return int32_t(i);
    return -1;
}

void MapSkeletonNodes(int32_t* out, const Skeleton& source, const Skeleton& target)
{
    for (uint32_t i = 0; i < source.m_Count; ++i)
        out[i] = FindSkeletonNode(target, source.m_ID.Get()[i]);
}

void ReverseNodeMap(int32_t* out, const int32_t* map, const Skeleton& source, const Skeleton& target)
{
    for (uint32_t i = 0; i < target.m_Count; ++i)
        out[i] = -1;
    for (uint32_t i = 0; i < source.m_Count; ++i)
        if (map[i] >= 0 && uint32_t(map[i]) < target.m_Count)
            out[map[i]] = int32_t(i);
}
} // namespace animation
} // namespace strovan
