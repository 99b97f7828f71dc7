#include "Game/Menus/LiveTileScriptAdder.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Texture2D.h"

using Game::LiveTileScriptAdder;
ORVEX_SCRIPT_CLASS(LiveTileScriptAdder, kGameImageName, "", "LiveTileScriptAdder", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_FIELD(renderTextureCamera);
    ORVEX_FIELD(texWide);
    ORVEX_FIELD(texSmall);
}
