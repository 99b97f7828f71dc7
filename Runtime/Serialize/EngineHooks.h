#pragma once
// Services of the modules above the serialization layer that the engine's start-up and
// shutdown steps create and destroy. Each module fills its entries before the engine
// starts; empty entries are skipped.
struct EngineHooks
{
    void (*createScreenManager)() = nullptr;
    void (*destroyScreenManager)() = nullptr;
    void (*stopScreenshotWorker)() = nullptr;
};

EngineHooks& GetEngineHooks();
