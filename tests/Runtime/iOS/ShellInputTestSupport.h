#pragma once
// A fixture for the shell's input tests: an input manager, an iOS screen manager of 640 x 960
// pixels behind a rendering view of 320 x 480 points, a recorder of the emulated mouse's GUI
// events, and every input global back at its process-start state afterwards.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "Classes/Orvex/GameControllers.h"
#include "Classes/Orvex/MotionSensors.h"
#include "Platform/Host/HostMotionSensors.h"
#include "Platform/Host/HostTouch.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "Runtime/iOS/AccelerationInput.h"
#include "Runtime/iOS/GUIEventQueue.h"
#include "Runtime/iOS/ShellRenderingView.h"
#include "Runtime/iOS/TouchInput.h"

namespace shelltest
{
class RecordingGUIEventQueue : public GUIEventQueue
{
public:
    void QueueEvent(const GUIEvent& event) override { events.push_back(event); }
    std::vector<GUIEvent> events;
};

class ShellInputTest : public ::testing::Test
{
protected:
    enum
    {
        kScreenWidth = 640,
        kScreenHeight = 960,
    };

    void SetUp() override
    {
        Object::InitializeAllClasses();
        InputManager::InitializeClass();
        Object* produced = Object::Produce(ClassID(InputManager), 0, kMemManager, ObjectCreationMode::Default);
        SetManagerByIndex(kInputManager, produced);
        input = static_cast<InputManager*>(produced);

        GetIPhoneScreenState() = IPhoneScreenState();
        GetIPhoneScreenState().renderingWidth = kScreenWidth;
        GetIPhoneScreenState().renderingHeight = kScreenHeight;
        CreateScreenManager();

        HostRect frame;
        frame.width = 320.0f;
        frame.height = 480.0f;
        renderingView = std::make_shared<HostView>(frame);
        SetShellRenderingView(renderingView);
        m_PreviousGUIQueue = GetTouchGUIEventQueue();
        SetTouchGUIEventQueue(&gui);
        ResetInputState();
    }

    void TearDown() override
    {
        ReleaseTouchInput();
        ReleaseAccelerationInput();
        StopMotionSensors();
        SetMotionFeatureSwitch(true);
        ResetHostSensors();
        UnloadGameControllerFramework();
        SetTouchGUIEventQueue(m_PreviousGUIQueue);
        SetShellRenderingView(nullptr);
        DestroyScreenManager();
        GetIPhoneScreenState() = IPhoneScreenState();
        Object* manager = OptionalManagerByIndex(kInputManager);
        SetManagerByIndex(kInputManager, nullptr);
        DestroySingleObject(manager);
    }

    // One frame as the shell runs it: the input step, then the caller looks, then the
    // engine's end-of-frame reset (EndFrame).
    void Frame()
    {
        gui.events.clear();
        UpdateInputForFrame();
    }
    void EndFrame() { input->ResetFrameInput(); }

    HostTouchRef Down(float x, float y, double time, const HostViewRef& view = nullptr)
    {
        HostPoint point;
        point.x = x;
        point.y = y;
        HostTouchRef touch = std::make_shared<HostTouch>(view ? view : renderingView, point, time);
        tracked.push_back(touch);
        ProcessTouches({touch}, tracked);
        return touch;
    }
    void Move(const HostTouchRef& touch, float x, float y, double time)
    {
        HostPoint point;
        point.x = x;
        point.y = y;
        touch->Update(HostTouch::kMoved, point, time);
        ProcessTouches({touch}, tracked);
    }
    void Up(const HostTouchRef& touch, double time, int phase = HostTouch::kEnded)
    {
        touch->Update(phase, touch->GetWindowLocation(), time);
        ProcessTouches({touch}, tracked);
        for (auto it = tracked.begin(); it != tracked.end(); ++it)
        {
            if (*it == touch)
            {
                tracked.erase(it);
                break;
            }
        }
    }

    std::vector<Touch> FrameTouches() const
    {
        std::vector<Touch> touches;
        const unsigned count = GetFrameTouchCount();
        for (unsigned i = 0; i < count; ++i)
        {
            Touch touch;
            EXPECT_TRUE(GetFrameTouch(i, touch));
            touches.push_back(touch);
        }
        Touch past;
        EXPECT_FALSE(GetFrameTouch(count, past));
        return touches;
    }

    InputManager* input = nullptr;
    HostViewRef renderingView;
    RecordingGUIEventQueue gui;
    GUIEventQueue* m_PreviousGUIQueue = nullptr;
    // Every touch the platform still tracks.
    std::vector<HostTouchRef> tracked;
};
} // namespace shelltest
