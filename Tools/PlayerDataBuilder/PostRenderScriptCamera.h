#pragma once
// A camera that draws nothing of the scene over the main camera's picture and runs a script
// of the game's assembly on its game object, so that the script's OnPostRender draws on the
// frame (the test scripts of tests/Classes/PlayerTestScripts that draw through the rendering API).
#include <string>

class MonoScript;
class ObjectFileWriter;
namespace Orvex
{
class GameObject;
}

class PostRenderScriptCamera
{
public:
    PostRenderScriptCamera() = default;
    // Destroys what it made.
    ~PostRenderScriptCamera();
    PostRenderScriptCamera(const PostRenderScriptCamera&) = delete;
    PostRenderScriptCamera& operator=(const PostRenderScriptCamera&) = delete;

    // Adds the camera with a script component running script; false with the reason when an
    // object cannot be made.
    bool Add(ObjectFileWriter& writer, MonoScript* script, std::string& error);

private:
    Orvex::GameObject* m_GameObject = nullptr;
};
