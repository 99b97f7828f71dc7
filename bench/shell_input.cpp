// The shell's input step: fingers moving on the screen, each with its own platform callback
// per frame, then the per-frame step that settles phases, copies the frame table and drives
// the emulated mouse; and the recorded-input reader over a long recording.
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>
#include "Platform/Host/HostTouch.h"
#include "Platform/Host/ScriptedInput.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "Runtime/iOS/ShellRenderingView.h"
#include "Runtime/iOS/TouchInput.h"

namespace
{
void TouchFrames(benchmark::State& state)
{
    const int fingers = int(state.range(0));
    Object::InitializeAllClasses();
    InputManager::InitializeClass();
    SetManagerByIndex(kInputManager, Object::Produce(ClassID(InputManager), 0, kMemManager, ObjectCreationMode::Default));
    GetIPhoneScreenState().renderingWidth = 640;
    GetIPhoneScreenState().renderingHeight = 960;
    CreateScreenManager();
    HostRect frame;
    frame.width = 320.0f;
    frame.height = 480.0f;
    HostViewRef view = std::make_shared<HostView>(frame);
    SetShellRenderingView(view);
    ResetInputState();

    std::vector<HostTouchRef> touches;
    for (int i = 0; i < fingers; ++i)
    {
        HostPoint point;
        point.x = float(i * 3);
        point.y = 100.0f;
        touches.push_back(std::make_shared<HostTouch>(view, point, 0.0));
        ProcessTouches({touches.back()}, touches);
    }
    std::vector<HostTouchRef> one(1);
    double time = 0.0;
    for (auto _ : state)
    {
        time += 1.0 / 60.0;
        for (const HostTouchRef& touch : touches)
        {
            HostPoint point = touch->GetWindowLocation();
            point.y += 0.5f;
            touch->Update(HostTouch::kMoved, point, time);
            one[0] = touch;
            ProcessTouches(one, touches);
        }
        UpdateInputForFrame();
        GetInputManager().ResetFrameInput();
        benchmark::DoNotOptimize(GetFrameTouchCount());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["fingers"] = fingers;

    ReleaseTouchInput();
    SetShellRenderingView(nullptr);
    DestroyScreenManager();
    Object* input = OptionalManagerByIndex(kInputManager);
    SetManagerByIndex(kInputManager, nullptr);
    DestroySingleObject(input);
}
BENCHMARK(TouchFrames)->Arg(1)->Arg(10)->Arg(128);

void ReadRecording(benchmark::State& state)
{
    std::string text = "# a long recording\n";
    for (int frame = 0; frame < 10000; ++frame)
    {
        const std::string f = std::to_string(frame);
        text += f + " down 0 100.5 200.25\n" + f + " move 0 101 201\n" + f + " up 0 101 201\n" + f + " accel 0 -1 0\n";
    }
    std::vector<ScriptedInputEvent> events;
    std::string error;
    for (auto _ : state)
    {
        if (!ParseScriptedInput(text, events, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(events.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["events"] = double(events.size());
}
BENCHMARK(ReadRecording)->Unit(benchmark::kMillisecond);
} // namespace
