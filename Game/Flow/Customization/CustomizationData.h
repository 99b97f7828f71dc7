#pragma once
// What a person's sprite parts show: per part a sprite (or a map of sprites for animated parts),
// a tint and the hair switch.
#include <map>
#include <memory>
#include <utility>
#include <vector>
#include "Game/Flow/Customization/TeamKits.h"
#include "Platform/ScriptingRuntime/Ref.h"
#include "ScriptAPI/Math/Color.h"

namespace OrvexEngine
{
class Sprite;
}

namespace Game
{
struct CustomizationInfo
{
    bool hairRendererEnabled = true;
    bool isHD = false;
    OrvexEngine::Color spriteColor = OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    // None hides the part's sprite.
    Ref<OrvexEngine::Sprite> replacementSprite;
    // Each base sprite an animation shows, and the sprite shown in its place.
    std::vector<std::pair<Ref<OrvexEngine::Sprite>, Ref<OrvexEngine::Sprite>>> sprites;
};

struct CustomizationData
{
    // Shared: an appearance rebuilt for a new outfit keeps its body's info objects.
    std::map<CustomizableType, std::shared_ptr<CustomizationInfo>> content;
    int32_t skinColor = 0;
};
} // namespace Game
