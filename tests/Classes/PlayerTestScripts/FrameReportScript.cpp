#include "tests/Classes/PlayerTestScripts/FrameReportScript.h"
#include <cstdio>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Time.h"

const char* const kFrameReportScriptClass = "FrameReport";

namespace Game
{
void FrameReport::Start()
{
    if (Ref<OrvexEngine::GameObject> sprite = OrvexEngine::GameObject::Find(watched))
        m_Sprite = sprite->GetComponent<OrvexEngine::Renderer>();
    StartCoroutine(CountEndsOfFrame());
}

void FrameReport::LateUpdate()
{
    char line[160];
    std::snprintf(line, sizeof(line), "FrameReport %d: time %.6f delta %.6f screen %dx%d sprite %s ends %d",
                  ++m_Frames, OrvexEngine::Time::get_time(), OrvexEngine::Time::get_deltaTime(),
                  OrvexEngine::Screen::get_width(), OrvexEngine::Screen::get_height(),
                  m_Sprite && m_Sprite->get_isVisible() ? "seen" : "unseen", m_Ends);
    LogString(line);
}

ScriptCoroutine FrameReport::CountEndsOfFrame()
{
    for (;;)
    {
        co_yield WaitForEndOfFrame{};
        ++m_Ends;
    }
}

ORVEX_SCRIPT_CLASS(FrameReport, kGameImageName, "Game", "FrameReport", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(CountEndsOfFrame);
    ORVEX_FIELD(watched);
}
} // namespace Game
