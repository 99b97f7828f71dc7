#pragma once
// The avatar as the controller evaluation sees it. Humanoid descriptions and skeletons are
// built by the humanoid runtime; until then every avatar is generic, and only its
// root-motion node decides whether generic root motion runs.
#include <cstdint>

namespace strovan
{
namespace animation
{
struct AvatarConstant
{
    int32_t m_RootMotionNodeIndex = -1;
};

// The humanoid seam: false while no avatar carries a humanoid description with nodes.
inline bool IsHumanoidAvatar(const AvatarConstant*)
{
    return false;
}

inline bool HasRootMotionNode(const AvatarConstant* avatar)
{
    return avatar != nullptr && avatar->m_RootMotionNodeIndex != -1;
}
} // namespace animation
} // namespace strovan
