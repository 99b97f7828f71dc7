#pragma once
// One of the game's social links, stored in the main menu scene: the key link buttons find
// it by, the address it opens and its two icons.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Rendering/Sprite.h"

namespace Game
{
class SocialCubeItem : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(SocialCubeItem)
public:
    ScriptString id;
    ScriptString url;
    Ref<OrvexEngine::Sprite> selectedIcon;
    Ref<OrvexEngine::Sprite> unselectedIcon;
};
} // namespace Game
