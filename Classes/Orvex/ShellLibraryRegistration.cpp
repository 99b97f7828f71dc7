#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Runtime/Animation/AnimationLibraryRegistration.h"
#include "Runtime/Physics2D/Physics2DLibraryRegistration.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Physics/PhysicsLibraryRegistration.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Runtime/Text/TextLibraryRegistration.h"
#include "Runtime/UI/UILibraryRegistration.h"
#include "Runtime/iOS/IMGUITouchEvents.h"
#include "Runtime/iOS/ScriptBindings/ShellScriptBindings.h"
#include "Runtime/iOS/iPhoneWWW.h"

void RegisterShellLibrary()
{
    RegisterPhysics2DLibrary();
    RegisterScriptingLibrary();
    RegisterGraphicsLibrary();
    RegisterPhysicsLibrary();
    RegisterAnimationLibrary();
    RegisterTextLibrary();
    RegisterUILibrary();
    RegisterIPhoneWWW();
    RegisterShellScriptBindings();
    InstallIMGUITouchEvents();
}
