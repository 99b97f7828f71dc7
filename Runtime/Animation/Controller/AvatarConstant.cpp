#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"

namespace strovan
{
namespace animation
{
bool IsHumanoidAvatar(const AvatarConstant* avatar)
{
    if (avatar == nullptr || avatar->m_Humanoid.IsNull())
        return false;
    const Skeleton* skeleton = avatar->m_Humanoid->m_Skeleton.Get();
    return skeleton != nullptr && skeleton->m_Count != 0;
}
} // namespace animation
} // namespace strovan
