#pragma once
// Settings of a home-screen tile of other platforms; nothing here reads them.
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Camera;
class Texture2D;
}

namespace Game
{
class LiveTileScriptAdder : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LiveTileScriptAdder)
public:
    Ref<OrvexEngine::Camera> renderTextureCamera;
    Ref<OrvexEngine::Texture2D> texWide;
    Ref<OrvexEngine::Texture2D> texSmall;
};
} // namespace Game
