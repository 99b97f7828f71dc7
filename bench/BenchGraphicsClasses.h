#pragma once
// The graphics classes registered once for a benchmark program, with the set-up the engine's
// start-up would run: the classes' own callbacks (the renderers' scene operations among them)
// and the camera manager.
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"

namespace bench
{
inline void RegisterGraphicsClassesOnce()
{
    static const bool registered = [] {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
        Object::CallInitializeClassCallbacks();
        Object::CallPostInitializeClassCallbacks();
        if (GetCameraManagerPtr() == nullptr)
            CreateCameraManager();
        return true;
    }();
    (void)registered;
}
} // namespace bench
