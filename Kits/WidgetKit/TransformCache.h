#pragma once
// A tween's transform, asked for once and then borrowed: a sample per frame needs no reference
// counting and no call to test the cached wrapper. A Transform wrapper is an engine object's, so
// it is alive exactly while its native pointer is set.
#include "Platform/ScriptingRuntime/Ref.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace widgetkit
{
inline OrvexEngine::Transform& CachedTransformOf(OrvexEngine::Component& owner, Ref<OrvexEngine::Transform>& cache)
{
    if (cache.Get() == nullptr || cache.Get()->GetCachedPtr() == nullptr)
        cache = owner.get_transform();
    return *cache;
}
} // namespace widgetkit
