#pragma once
// What the platforms share about the stones that rolled off them: the pending list of
// stones that lost contact, released once wholly beside the platform.
#include <functional>
#include <vector>
#include "Platform/ScriptingRuntime/Ref.h"

namespace OrvexEngine
{
class GameObject;
}

namespace Game
{
namespace PlatformBodies
{
using Pending = std::vector<Ref<OrvexEngine::GameObject>>;

// Adds the object unless it is listed.
void Remember(Pending& pending, const Ref<OrvexEngine::GameObject>& object);
void Forget(Pending& pending, const Ref<OrvexEngine::GameObject>& object);
// The object's horizontal extent: its renderer's bounds, else its collider's; false with neither.
bool HorizontalExtent(const Ref<OrvexEngine::GameObject>& object, float& left, float& right);
// Releases each pending object lying wholly left of `leftLimit` or right of `rightLimit`
// (and gone ones); the element after a released one waits for the next frame.
void ReleaseOneBeside(Pending& pending, float leftLimit, float rightLimit,
                      const std::function<void(const Ref<OrvexEngine::GameObject>&)>& release);
} // namespace PlatformBodies
} // namespace Game
