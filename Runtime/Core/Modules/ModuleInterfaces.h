#pragma once
// One process-wide slot per module interface. A module stores its provider object at
// start-up and null at shutdown; the registry does not own the objects. Callers fetch the
// pointer each time and leave out the optional work when it is null. Slots are written
// on the main thread during start-up and shutdown only.
#include <cstdint>

class IAnimationStateNetworkProvider;
class IAnimation;
class IEnlighten;
class IPhysics2D;
class IPhysics;
class IRaycast;
class IAudio;
class IParticleSystem;
class IDeviceModule;
namespace TextRendering
{
class ITextRendering;
}
// Interfaces that no module of the player provides: their getters always answer null.
class IPlayerModule;
class ICullingModule;
class ICameraModule;
class IPlayerLoopModule;
class IGraphicsModule;
class Object;

IAnimationStateNetworkProvider* GetAnimationStateNetworkProvider();
void SetAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);
IAnimation* GetAnimationInterface();
void SetAnimationInterface(IAnimation* animation);
IEnlighten* GetEnlightenInterface();
void SetEnlightenInterface(IEnlighten* enlighten);
IPhysics2D* GetPhysics2DInterface();
void SetPhysics2DInterface(IPhysics2D* physics2D);
IPhysics* GetPhysicsInterface();
void SetPhysicsInterface(IPhysics* physics);
TextRendering::ITextRendering* GetTextRenderingInterface();
void SetTextRenderingInterface(TextRendering::ITextRendering* textRendering);
IRaycast* GetRaycastInterface();
void SetRaycastInterface(IRaycast* raycast);
IAudio* GetAudioInterface();
void SetAudioInterface(IAudio* audio);
IParticleSystem* GetParticlesInterface();
void SetParticlesInterface(IParticleSystem* particles);
// The graphics device's forwards reach the module in this slot; empty in this program.
IDeviceModule* GetDeviceModule();
void SetDeviceModule(IDeviceModule* module);

IPlayerModule* GetPlayerModuleInterface();
ICullingModule* GetCullingModuleInterface();
ICameraModule* GetCameraModuleInterface();
IPlayerLoopModule* GetPlayerLoopModuleInterface();
IGraphicsModule* GetGraphicsModuleInterface();

// The four words of the script API's xorshift generator, seeded from the calendar time
// before main. Never null.
uint32_t* GetScriptingRandomState();
// Restarts the state from the seed as the start-up does from the calendar time, so that a
// run given the same seed draws the same numbers.
void SeedScriptingRandomState(uint32_t seed);
// The seed the state last started from.
uint32_t GetScriptingRandomSeed();

// The player settings answer their effective colour space (0 gamma, 1 linear) through
// this function, which they install when their class is initialised. Its answer may change
// only with notice (ColorSpaceGeneration.h): installing it gives that notice.
typedef int (*EffectiveColorSpaceFunction)(const Object& playerSettings);
void SetEffectiveColorSpaceFunction(EffectiveColorSpaceFunction function);
// -1 while the player settings are not loaded (manager slot 0 empty), else their
// effective colour space.
int GetActiveColorSpace();
