#pragma once
// The sprite loader the effects build, as the kits need it: a sprite by page and name.
#include <string>
#include "Platform/ScriptingRuntime/Ref.h"

namespace OrvexEngine
{
class Sprite;
}

namespace Game
{
class SpriteLoaderLink
{
public:
    virtual ~SpriteLoaderLink() = default;
    // Null when the page has no sprite of that name.
    virtual Ref<OrvexEngine::Sprite> GetSprite(const std::string& page, const std::string& name) = 0;
    static SpriteLoaderLink* current;
};
} // namespace Game
