#pragma once
// Services of the modules above the serialization layer that the engine's start-up and
// shutdown steps create and destroy. Each module fills its entries before the engine
// starts; empty entries are skipped.
struct EngineHooks
{
    void (*createScreenManager)() = nullptr;
    void (*destroyScreenManager)() = nullptr;
    void (*stopScreenshotWorker)() = nullptr;
    // The pool of temporary render textures: made at start, its textures destroyed with the
    // other objects, aged after a scene load (0 frames: every free texture goes), then freed.
    void (*createTempRenderTexturePool)() = nullptr;
    void (*clearTempRenderTexturePool)() = nullptr;
    void (*collectTempRenderTexturePool)(int maxAge) = nullptr;
    void (*destroyTempRenderTexturePool)() = nullptr;
    // Run once the objects of "mainData" or of a level are in place: the renderers queued for
    // an update are brought up to date and the current quality level is applied again.
    void (*flushRendererUpdates)() = nullptr;
    void (*applyCurrentQualityLevel)() = nullptr;
    // The graphics device, when one exists: its cached render state is forgotten after a level
    // load, and it is told once, before any object is destroyed, that the engine shuts down.
    void (*invalidateGraphicsDeviceState)() = nullptr;
    void (*notifyGraphicsDeviceOfCleanup)() = nullptr;
    // Once the built-in resources are in at the start with graphics: the graphics settings'
    // preloaded variant collections are warmed up.
    void (*preloadShaders)() = nullptr;
};

EngineHooks& GetEngineHooks();
