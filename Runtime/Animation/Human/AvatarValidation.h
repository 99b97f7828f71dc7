#pragma once
// The load check of a stored avatar: the evaluation indexes skeletons, poses and node maps
// without testing them, so every index a stored avatar holds must lead inside it.
namespace strovan
{
namespace animation
{
struct AvatarConstant;

// False, with the first broken rule in reason (a static text), when any node parent, axes
// index, bone index, pose size or node map entry leads outside its array.
bool ValidateAvatarConstant(const AvatarConstant& avatar, const char** reason = nullptr);
} // namespace animation
} // namespace strovan
