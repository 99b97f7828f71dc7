#include "Game/Gameplay/PlatformBodies.h"
#include <algorithm>
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Renderer.h"

namespace Game
{
namespace PlatformBodies
{
void Remember(Pending& pending, const Ref<OrvexEngine::GameObject>& object)
{
    if (object && std::find(pending.begin(), pending.end(), object) == pending.end())
        pending.push_back(object);
}

void Forget(Pending& pending, const Ref<OrvexEngine::GameObject>& object)
{
    pending.erase(std::remove(pending.begin(), pending.end(), object), pending.end());
}

bool HorizontalExtent(const Ref<OrvexEngine::GameObject>& object, float& left, float& right)
{
    OrvexEngine::Bounds bounds;
    if (Ref<OrvexEngine::Renderer> renderer = object->GetComponent<OrvexEngine::Renderer>())
        bounds = renderer->get_bounds();
    else if (Ref<OrvexEngine::Collider2D> collider = object->GetComponent<OrvexEngine::Collider2D>())
        bounds = collider->get_bounds();
    else
        return false;
    left = bounds.get_min().x;
    right = bounds.get_max().x;
    return true;
}

void ReleaseOneBeside(Pending& pending, float leftLimit, float rightLimit,
                      const std::function<void(const Ref<OrvexEngine::GameObject>&)>& release)
{
    for (size_t i = 0; i < pending.size(); ++i)
    {
        Ref<OrvexEngine::GameObject> object = pending[i];
        float left = 0.0f;
        float right = 0.0f;
        // A stone destroyed meanwhile has nothing left to release.
        const bool gone = !object;
        if (!gone && !(HorizontalExtent(object, left, right) && (right < leftLimit || left > rightLimit)))
            continue;
        if (!gone)
            release(object);
        pending.erase(pending.begin() + std::ptrdiff_t(i));
    }
}
} // namespace PlatformBodies
} // namespace Game
