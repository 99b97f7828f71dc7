#include "ScriptAPI/ScriptAPIRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingRuntime.h"
#include "ScriptAPI/AnimationClasses.h"
#include "ScriptAPI/AudioSettings.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/IMGUI/IMGUIClasses.h"
#include "ScriptAPI/Math/MathClasses.h"
#include "ScriptAPI/Modules/ModuleClasses.h"
#include "ScriptAPI/Networking/NetworkingClasses.h"
#include "ScriptAPI/OrvexException.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/PlatformClasses.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/GraphicsClasses.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Mesh.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/ResourceAreaClasses.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "ScriptAPI/StackTraceUtility.h"
#include "ScriptAPI/UnusedEngineClasses.h"
#include "ScriptAPI/WebKeyboardAndMouseClasses.h"

// Defines the API's classes in their image, so that lookups by name find them; the
// placeholders come last, as they stand in only for classes nobody defined.
void RegisterScriptAPIClasses()
{
    RegisterScriptingRuntimeClasses();
    OrvexEngine::DefineObjectClasses();
    OrvexEngine::DefineGameObjectClasses();
    OrvexEngine::DefineBehaviourClasses();
    OrvexEngine::DefineTransformClasses();
    OrvexEngine::DefineTextAssetClasses();
    OrvexEngine::DefineAudioClipClasses();
    OrvexEngine::DefineAudioSourceClasses();
    OrvexEngine::DefineAudioSettingsClasses();
    OrvexEngine::DefineResourceAreaClasses();
    OrvexEngine::DefineMathClasses();
    OrvexEngine::DefineAnimationClasses();
    OrvexEngine::DefineGraphicsClasses();
    OrvexEngine::DefineModuleClasses();
    OrvexEngine::DefineCameraClasses();
    OrvexEngine::DefineRendererClasses();
    OrvexEngine::DefineMeshClasses();
    OrvexEngine::DefineMaterialClasses();
    OrvexEngine::DefineParticleSystemClasses();
    OrvexEngine::DefinePlatformClasses();
    OrvexEngine::DefineWebKeyboardAndMouseClasses();
    OrvexEngine::DefineSocialPlatformClasses();
    OrvexEngine::DefineNetworkingClasses();
    OrvexEngine::DefineIMGUIClasses();
    OrvexEngine::DefineUnusedEngineClasses();
    OrvexEngine::StackTraceUtility::StaticClass();
    OrvexEngine::OrvexException::StaticClass();
    OrvexEngine::UnassignedReferenceException::StaticClass();
}
