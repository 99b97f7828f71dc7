#pragma once
// What the immediate-mode GUI suites share: the script host with the GUI manager over a test
// screen, a probe component whose OnGUI runs the test's body, events sent through the GUI
// behaviours, and the statics a GUI frame leaves put back after each test.
#include <functional>
#include <utility>
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayoutGroup.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/ScriptAPI/IMGUI/GUITestScreen.h"

// Probe is a script class with a static `body` its OnGUI runs.
template <class Probe> class GUIProbeTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        Probe::StaticClass();
        OrvexEngine::GUISkin::StaticClass();
        ScriptHostTest::SetUp();
        guitest::UseTestScreen(640, 480);
        m_CreatedManager = GetGUIBehaviourManagerPtr() == nullptr;
        if (m_CreatedManager)
            InitGUIManager();
    }
    void TearDown() override
    {
        Probe::body = nullptr;
        OrvexEngine::GUI::s_Skin = Ref<OrvexEngine::GUISkin>();
        OrvexEngine::GUISkin::current = Ref<OrvexEngine::GUISkin>();
        OrvexEngine::GUILayoutUtility::storedLayouts.clear();
        OrvexEngine::GUILayoutUtility::storedWindows.clear();
        OrvexEngine::GUILayoutUtility::current = Ref<OrvexEngine::LayoutCache>();
        OrvexEngine::GUILayoutEntry::indent = 0;
        GetImmediateGUIState().SetHotControl(0);
        ScriptHostTest::TearDown();
        if (m_CreatedManager)
            CleanupGUIManager();
    }

    // A probe whose OnGUI runs the body, enabled on an active game object.
    void AddProbe(std::function<void()> body)
    {
        Probe::body = std::move(body);
        AddScript(MakeGameObject("gui"), Probe::StaticClass());
    }

    int Dispatch(int type, float x = 0, float y = 0)
    {
        GUIEvent event;
        event.type = type;
        event.mousePosition = Vector2f(x, y);
        GetGUIBehaviourManager().DoGUI(event, type != GUIEvent::Repaint);
        return event.type;
    }

    Ref<OrvexEngine::GUISkin> MakeSkin()
    {
        MakeScript(OrvexEngine::GUISkin::StaticClass());
        Ref<OrvexEngine::ScriptableObject> made = OrvexEngine::ScriptableObject::CreateInstance("GUISkin");
        return Ref<OrvexEngine::GUISkin>(static_cast<OrvexEngine::GUISkin*>(made.Get()));
    }

    bool m_CreatedManager = false;
};
