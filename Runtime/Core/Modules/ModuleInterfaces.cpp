#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Modules/ColorSpaceGeneration.h"
#include <ctime>

namespace
{
IAnimationStateNetworkProvider* gAnimationStateNetworkProvider = nullptr;
IAnimation* gAnimation = nullptr;
IEnlighten* gEnlighten = nullptr;
IPhysics2D* gPhysics2D = nullptr;
IPhysics* gPhysics = nullptr;
TextRendering::ITextRendering* gTextRendering = nullptr;
IRaycast* gRaycast = nullptr;
IAudio* gAudio = nullptr;
IParticleSystem* gParticles = nullptr;
IDeviceModule* gDeviceModule = nullptr;
EffectiveColorSpaceFunction gEffectiveColorSpace = nullptr;

uint32_t gScriptingRandomState[4];
uint32_t gScriptingRandomSeed = 0;

struct ScriptingRandomStateSeeding
{
    ScriptingRandomStateSeeding() { SeedScriptingRandomState(static_cast<uint32_t>(std::time(nullptr))); }
} gScriptingRandomStateSeeding;
} // namespace

IAnimationStateNetworkProvider* GetAnimationStateNetworkProvider()
{
    return gAnimationStateNetworkProvider;
}
void SetAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider)
{
    gAnimationStateNetworkProvider = provider;
}
IAnimation* GetAnimationInterface()
{
    return gAnimation;
}
void SetAnimationInterface(IAnimation* animation)
{
    gAnimation = animation;
}
IEnlighten* GetEnlightenInterface()
{
    return gEnlighten;
}
void SetEnlightenInterface(IEnlighten* enlighten)
{
    gEnlighten = enlighten;
}
IPhysics2D* GetPhysics2DInterface()
{
    return gPhysics2D;
}
void SetPhysics2DInterface(IPhysics2D* physics2D)
{
    gPhysics2D = physics2D;
}
IPhysics* GetPhysicsInterface()
{
    return gPhysics;
}
void SetPhysicsInterface(IPhysics* physics)
{
    gPhysics = physics;
}
TextRendering::ITextRendering* GetTextRenderingInterface()
{
    return gTextRendering;
}
void SetTextRenderingInterface(TextRendering::ITextRendering* textRendering)
{
    gTextRendering = textRendering;
}
IRaycast* GetRaycastInterface()
{
    return gRaycast;
}
void SetRaycastInterface(IRaycast* raycast)
{
    gRaycast = raycast;
}
IAudio* GetAudioInterface()
{
    return gAudio;
}
void SetAudioInterface(IAudio* audio)
{
    gAudio = audio;
}
IParticleSystem* GetParticlesInterface()
{
    return gParticles;
}
void SetParticlesInterface(IParticleSystem* particles)
{
    gParticles = particles;
}
IDeviceModule* GetDeviceModule()
{
    return gDeviceModule;
}
void SetDeviceModule(IDeviceModule* module)
{
    gDeviceModule = module;
}

IPlayerModule* GetPlayerModuleInterface()
{
    return nullptr;
}
ICullingModule* GetCullingModuleInterface()
{
    return nullptr;
}
ICameraModule* GetCameraModuleInterface()
{
    return nullptr;
}
IPlayerLoopModule* GetPlayerLoopModuleInterface()
{
    return nullptr;
}
IGraphicsModule* GetGraphicsModuleInterface()
{
    return nullptr;
}

uint32_t* GetScriptingRandomState()
{
    return gScriptingRandomState;
}

void SeedScriptingRandomState(uint32_t seed)
{
    gScriptingRandomSeed = seed;
    gScriptingRandomState[0] = seed;
    for (int i = 1; i < 4; ++i)
        gScriptingRandomState[i] = 1812433253u * gScriptingRandomState[i - 1] + 1u;
}

uint32_t GetScriptingRandomSeed()
{
    return gScriptingRandomSeed;
}

std::atomic<uint32_t> gColorSpaceGeneration{0};

void SetEffectiveColorSpaceFunction(EffectiveColorSpaceFunction function)
{
    gEffectiveColorSpace = function;
    NotifyColorSpaceChanged();
}

int GetActiveColorSpace()
{
    Object* playerSettings = OptionalManagerByIndex(kPlayerSettings);
    if (playerSettings == nullptr || gEffectiveColorSpace == nullptr)
        return -1;
    return gEffectiveColorSpace(*playerSettings);
}
