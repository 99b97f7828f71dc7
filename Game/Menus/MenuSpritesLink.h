#pragma once
// Menu pictures by texture page and sprite key, as the effects' sprite loader finds them.
// The menus' tests give pictures of their own; none set means no picture is found.
#include "Platform/ScriptingRuntime/Ref.h"

class ScriptString;

namespace OrvexEngine
{
class Sprite;
}

namespace Game
{
class MenuSpritesLink
{
public:
    virtual ~MenuSpritesLink() = default;
    virtual Ref<OrvexEngine::Sprite> GetSprite(const ScriptString& pageName, const ScriptString& spriteName) = 0;
    static MenuSpritesLink* current;
    // Through the current link; null without one.
    static Ref<OrvexEngine::Sprite> Find(const ScriptString& pageName, const ScriptString& spriteName);
};
} // namespace Game
