#pragma once
// The optional hooks of the frame loop. Modules that are not always present store their
// operations here when they register at start-up; the loop calls each hook at its fixed
// point of the frame and skips the empty ones. Nothing clears a hook again.

typedef void (*PlayerLoopCallback)();

struct PlayerLoopCallbacks
{
    PlayerLoopCallback BeforeBehaviourUpdate = nullptr;
    PlayerLoopCallback AfterBehaviourUpdate = nullptr;
    PlayerLoopCallback AnimatorFixedUpdateFinish = nullptr;
    PlayerLoopCallback AnimatorUpdateFinish = nullptr;
    PlayerLoopCallback AnimatorUpdate = nullptr;
    PlayerLoopCallback AnimatorFixedUpdate = nullptr;
    PlayerLoopCallback PhysicsFixedUpdate = nullptr;
    PlayerLoopCallback PhysicsFrameUpdate = nullptr;
    PlayerLoopCallback TimeStoppedUpdate = nullptr;
    PlayerLoopCallback ClothUpdate = nullptr;
    PlayerLoopCallback FirstFixedStep = nullptr;
    PlayerLoopCallback Physics2DFrameUpdate = nullptr;
    PlayerLoopCallback Physics2DFixedUpdate = nullptr;
    PlayerLoopCallback AnimationUpdate = nullptr;
    PlayerLoopCallback CanvasRenderMode2 = nullptr;
    PlayerLoopCallback CanvasRenderMode1 = nullptr;
    PlayerLoopCallback CanvasRenderOverlay = nullptr;
    PlayerLoopCallback CanvasUpdateAll = nullptr;
    PlayerLoopCallback CanvasPrepareMode1 = nullptr;
    PlayerLoopCallback WillRenderCanvases = nullptr;
    PlayerLoopCallback FrameStart = nullptr;
    PlayerLoopCallback EarlyFrameStart = nullptr;
    PlayerLoopCallback TextCacheCleanup = nullptr;
    PlayerLoopCallback ParticlesUpdate = nullptr;
    PlayerLoopCallback ParticlesFinishUpdate = nullptr;
    PlayerLoopCallback AfterAudioUpdate = nullptr;
    PlayerLoopCallback WindUpdate = nullptr;
    PlayerLoopCallback GIUpdate = nullptr;
    PlayerLoopCallback WebServicesUpdate = nullptr;
    PlayerLoopCallback AfterLateUpdate = nullptr;
    PlayerLoopCallback FrameBegin = nullptr;
    PlayerLoopCallback LateUpdateEnd = nullptr;
    PlayerLoopCallback EndOfFrame = nullptr;
    // The immediate-mode GUI: its input passes after the input update, its repaint after the
    // cameras, the queue's clearing after rendering, and whether it took the mouse.
    PlayerLoopCallback DoGUIEvents = nullptr;
    PlayerLoopCallback RepaintGUI = nullptr;
    PlayerLoopCallback ClearGUIEvents = nullptr;
    bool (*GUIMouseUsed)() = nullptr;
};

// The one global record; starts all empty.
PlayerLoopCallbacks& GetPlayerLoopCallbacks();
