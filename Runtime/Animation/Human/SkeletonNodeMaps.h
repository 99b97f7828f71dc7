#pragma once
// Maps between two skeletons by node ID, as the avatar's human-to-avatar and reverse
// tables are built.
#include <cstdint>

namespace strovan
{
namespace animation
{
struct Skeleton;

// The first node with the ID, or -1.
int32_t FindSkeletonNode(const Skeleton& skeleton, uint32_t id);
// out[i] = the target node with the ID of source node i, or -1.
void MapSkeletonNodes(int32_t* out, const Skeleton& source, const Skeleton& target);
// out (one per target node) = -1, then out[map[i]] = i for each mapped source node.
void ReverseNodeMap(int32_t* out, const int32_t* map, const Skeleton& source, const Skeleton& target);
} // namespace animation
} // namespace strovan
