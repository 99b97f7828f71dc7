#include "Runtime/Scripting/Bindings/ScriptBindingsRegistration.h"
#include "Runtime/Scripting/Bindings/AnimationCurveNatives.h"
#include "Runtime/Scripting/Bindings/AudioNatives.h"
#include "Runtime/Scripting/Bindings/BehaviourNatives.h"
#include "Runtime/Scripting/Bindings/CameraNatives.h"
#include "Runtime/Scripting/Bindings/GameObjectNatives.h"
#include "Runtime/Scripting/Bindings/GizmosNatives.h"
#include "Runtime/Scripting/Bindings/GLNatives.h"
#include "Runtime/Scripting/Bindings/GradientNatives.h"
#include "Runtime/Scripting/Bindings/GraphicsNatives.h"
#include "Runtime/Scripting/Bindings/GUIEventNatives.h"
#include "Runtime/Scripting/Bindings/GUINatives.h"
#include "Runtime/Scripting/Bindings/IMGUINatives.h"
#include "Runtime/Scripting/Bindings/LightNatives.h"
#include "Runtime/Scripting/Bindings/LightProbeNatives.h"
#include "Runtime/Scripting/Bindings/MaterialNatives.h"
#include "Runtime/Scripting/Bindings/MathNatives.h"
#include "Runtime/Scripting/Bindings/MeshNatives.h"
#include "Runtime/Scripting/Bindings/ObjectNatives.h"
#include "Runtime/Scripting/Bindings/ParticleSystemNatives.h"
#include "Runtime/Scripting/Bindings/PlatformServiceNatives.h"
#include "Runtime/Scripting/Bindings/RendererNatives.h"
#include "Runtime/Scripting/Bindings/ResourceBindingsRegistration.h"
#include "Runtime/Scripting/Bindings/TextureNatives.h"
#include "Runtime/Scripting/Bindings/TransformNatives.h"
#include "Runtime/Scripting/Bindings/TextNatives.h"

void RegisterScriptBindings()
{
    RegisterObjectNatives();
    RegisterGameObjectNatives();
    RegisterBehaviourNatives();
    RegisterTransformNatives();
    RegisterMathNatives();
    RegisterResourceAreaNatives();
    RegisterPlatformServiceNatives();
    RegisterTextureNatives();
    RegisterGraphicsNatives();
    RegisterIMGUINatives();
    RegisterGUIEventNatives();
    RegisterGLNatives();
    RegisterGizmosNatives();
    RegisterGradientNatives();
    RegisterAnimationCurveNatives();
    RegisterLightNatives();
    RegisterLightProbeNatives();
    RegisterGUINatives();
    RegisterCameraNatives();
    RegisterRendererNatives();
    RegisterMeshNatives();
    RegisterMaterialNatives();
    RegisterAudioNatives();
    RegisterParticleSystemNatives();
    RegisterTextNatives();
}
