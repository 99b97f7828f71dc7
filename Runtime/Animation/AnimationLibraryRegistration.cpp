#include "Runtime/Animation/AnimationLibraryRegistration.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/AnimationNatives.h"
#include "Runtime/Animation/AnimatorNatives.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Human/HumanCurveTable.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"

void RegisterAnimationLibrary()
{
    RegisterScriptingLibrary();
    RegisterGraphicsLibrary();
    // The name hash table first: the humanoid curve table hashes with it.
    InitializeNameHashTable();
    InitializeHumanCurveTable();
    strovan::animation::RegisterControllerFieldRenames();
    RecordLibraryClasses<ClassLibrary::Animation>();
    AnimationModule::AddModuleRegistration();
    RegisterAnimatorNatives();
    RegisterAnimationNatives();
}
