#include "Game/Menus/SocialCubeItem.h"

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::SocialCubeItem;
ORVEX_SCRIPT_CLASS(SocialCubeItem, kGameImageName, "", "SocialCubeItem", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSerializable)
{
    ORVEX_FIELD(id);
    ORVEX_FIELD(url);
    ORVEX_FIELD(selectedIcon);
    ORVEX_FIELD(unselectedIcon);
}
