#pragma once
// A game script that logs, frame by frame, what the game sees of the frame: the game time and
// its step, the screen's size, whether a sprite is seen by a camera, and how many ends of
// frame a coroutine waiting for them has reached. A test compares the lines of a batch run
// with those of a rendered one.
#include "Platform/ScriptingRuntime/ScriptCoroutine.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Rendering/Renderer.h"

namespace Game
{
// Each LateUpdate logs "FrameReport <n>: time <t> delta <d> screen <w>x<h> sprite <seen|unseen>
// ends <e>", n counting from 1, t and d to six places, the sprite the renderer of the game
// object named by "watched".
class FrameReport final : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FrameReport)
public:
    void Start();
    void LateUpdate();
    ScriptCoroutine CountEndsOfFrame();

    ScriptString watched;

private:
    Ref<OrvexEngine::Renderer> m_Sprite;
    int32_t m_Frames = 0;
    int32_t m_Ends = 0;
};
} // namespace Game

// The class name the builder's scripted objects use.
extern const char* const kFrameReportScriptClass;
