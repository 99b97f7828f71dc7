#include "Game/Effects/ImageEffects/ImageEffectSupport.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Shader.h"

namespace Game
{
Ref<OrvexEngine::Material> NewEffectMaterial(const Ref<OrvexEngine::Shader>& shader,
                                             OrvexEngine::HideFlags flags)
{
    if (!shader)
        return nullptr;
    Ref<OrvexEngine::Material> material = NewScriptObject<OrvexEngine::Material>(shader);
    material->set_hideFlags(flags);
    return material;
}

ScriptArray<OrvexEngine::Vector2> TapOffsets(std::initializer_list<OrvexEngine::Vector2> offsets)
{
    ScriptArray<OrvexEngine::Vector2> taps = ScriptArray<OrvexEngine::Vector2>::New(int32_t(offsets.size()));
    int32_t i = 0;
    for (const OrvexEngine::Vector2& offset : offsets)
        taps.Set(i++, offset);
    return taps;
}
} // namespace Game
