#include "ScriptAPI/UnusedEngineClasses.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
// Each stands in for a class the lookups require; its methods do nothing.
#define ORVEX_UNUSED_CLASS(T) \
    class T final : public ScriptingObject \
    { \
        ORVEX_SCRIPT_CLASS_BODY(T) \
    public: \
        static void Unused() {} \
    };

ORVEX_UNUSED_CLASS(Vector2Placeholder)
ORVEX_UNUSED_CLASS(Vector3Placeholder)
ORVEX_UNUSED_CLASS(Vector4Placeholder)
ORVEX_UNUSED_CLASS(RectPlaceholder)
ORVEX_UNUSED_CLASS(RectOffset)
ORVEX_UNUSED_CLASS(QuaternionPlaceholder)
ORVEX_UNUSED_CLASS(Matrix4x4Placeholder)
ORVEX_UNUSED_CLASS(BoundsPlaceholder)
ORVEX_UNUSED_CLASS(Resolution)
ORVEX_UNUSED_CLASS(Particle)
ORVEX_UNUSED_CLASS(ColorPlaceholder)
ORVEX_UNUSED_CLASS(Color32Placeholder)
ORVEX_UNUSED_CLASS(SphericalHarmonicsL2Placeholder)
ORVEX_UNUSED_CLASS(Camera)
ORVEX_UNUSED_CLASS(RenderTexture)
ORVEX_UNUSED_CLASS(LayerMask)
ORVEX_UNUSED_CLASS(SerializeField)
ORVEX_UNUSED_CLASS(CharacterInfo)
ORVEX_UNUSED_CLASS(AssetBundleCreateRequest)
ORVEX_UNUSED_CLASS(Event)
ORVEX_UNUSED_CLASS(SerializePrivateVariables)
ORVEX_UNUSED_CLASS(ISerializationCallbackReceiver)
ORVEX_UNUSED_CLASS(GUIStyle)
ORVEX_UNUSED_CLASS(TextGenerator)
ORVEX_UNUSED_CLASS(AnimationCurvePlaceholder)
ORVEX_UNUSED_CLASS(Keyframe)
ORVEX_UNUSED_CLASS(BoneWeight)
ORVEX_UNUSED_CLASS(Application)
ORVEX_UNUSED_CLASS(GUIUtility)
ORVEX_UNUSED_CLASS(GUI)
ORVEX_UNUSED_CLASS(AnimationEvent)
ORVEX_UNUSED_CLASS(AssetBundleRequest)
ORVEX_UNUSED_CLASS(ResourceRequest)
ORVEX_UNUSED_CLASS(CacheIndex)
ORVEX_UNUSED_CLASS(SendMouseEvents)
ORVEX_UNUSED_CLASS(AssemblyIsEditorAssembly)
ORVEX_UNUSED_CLASS(GradientPlaceholder)
ORVEX_UNUSED_CLASS(GradientColorKey)
ORVEX_UNUSED_CLASS(GradientAlphaKey)
ORVEX_UNUSED_CLASS(Animator)
ORVEX_UNUSED_CLASS(AnimatorStateInfo)
ORVEX_UNUSED_CLASS(AnimatorTransitionInfo)
ORVEX_UNUSED_CLASS(AnimatorClipInfo)
ORVEX_UNUSED_CLASS(SkeletonBone)
ORVEX_UNUSED_CLASS(HumanBone)
ORVEX_UNUSED_CLASS(SharedBetweenAnimatorsAttribute)
ORVEX_UNUSED_CLASS(StateMachineBehaviour)
ORVEX_UNUSED_CLASS(UIVertex)
ORVEX_UNUSED_CLASS(UICharInfo)
ORVEX_UNUSED_CLASS(UILineInfo)
ORVEX_UNUSED_CLASS(GameCenterPlatform)
ORVEX_UNUSED_CLASS(GcScoreData)
ORVEX_UNUSED_CLASS(GcAchievementData)
ORVEX_UNUSED_CLASS(GcAchievementDescriptionData)
ORVEX_UNUSED_CLASS(GcUserProfileData)
ORVEX_UNUSED_CLASS(Display)
ORVEX_UNUSED_CLASS(ReflectionProbeBlendInfo)

ORVEX_SCRIPT_CLASS(Vector2Placeholder, "OrvexEngine.dll", "OrvexEngine", "Vector2", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(Vector3Placeholder, "OrvexEngine.dll", "OrvexEngine", "Vector3", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(Vector4Placeholder, "OrvexEngine.dll", "OrvexEngine", "Vector4", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(RectPlaceholder, "OrvexEngine.dll", "OrvexEngine", "Rect", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(RectOffset, "OrvexEngine.dll", "OrvexEngine", "RectOffset", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(QuaternionPlaceholder, "OrvexEngine.dll", "OrvexEngine", "Quaternion", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(Matrix4x4Placeholder, "OrvexEngine.dll", "OrvexEngine", "Matrix4x4", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(BoundsPlaceholder, "OrvexEngine.dll", "OrvexEngine", "Bounds", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(Resolution, "OrvexEngine.dll", "OrvexEngine", "Resolution", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(Particle, "OrvexEngine.dll", "OrvexEngine", "Particle", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(ColorPlaceholder, "OrvexEngine.dll", "OrvexEngine", "Color", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(Color32Placeholder, "OrvexEngine.dll", "OrvexEngine", "Color32", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(SphericalHarmonicsL2Placeholder, "OrvexEngine.dll", "OrvexEngine.Rendering", "SphericalHarmonicsL2", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(Camera, "OrvexEngine.dll", "OrvexEngine", "Camera", ScriptingObject, kTypeAttributePublic)
{
    builder.Method("FireOnPostRender", &Camera::Unused);
}
ORVEX_SCRIPT_CLASS(RenderTexture, "OrvexEngine.dll", "OrvexEngine", "RenderTexture", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(LayerMask, "OrvexEngine.dll", "OrvexEngine", "LayerMask", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(SerializeField, "OrvexEngine.dll", "OrvexEngine", "SerializeField", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(CharacterInfo, "OrvexEngine.dll", "OrvexEngine", "CharacterInfo", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(AssetBundleCreateRequest, "OrvexEngine.dll", "OrvexEngine", "AssetBundleCreateRequest", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(Event, "OrvexEngine.dll", "OrvexEngine", "Event", ScriptingObject, kTypeAttributePublic)
{
    builder.Method("Internal_MakeMasterEventCurrent", &Event::Unused);
}
ORVEX_SCRIPT_CLASS(SerializePrivateVariables, "OrvexEngine.dll", "OrvexEngine", "SerializePrivateVariables", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(ISerializationCallbackReceiver, "OrvexEngine.dll", "OrvexEngine", "ISerializationCallbackReceiver", ScriptingObject, kTypeAttributePublic)
{
    builder.Method("OnBeforeSerialize", &ISerializationCallbackReceiver::Unused);
    builder.Method("OnAfterDeserialize", &ISerializationCallbackReceiver::Unused);
}
ORVEX_SCRIPT_CLASS(GUIStyle, "OrvexEngine.dll", "OrvexEngine", "GUIStyle", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(TextGenerator, "OrvexEngine.dll", "OrvexEngine", "TextGenerator", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(AnimationCurvePlaceholder, "OrvexEngine.dll", "OrvexEngine", "AnimationCurve", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(Keyframe, "OrvexEngine.dll", "OrvexEngine", "Keyframe", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(BoneWeight, "OrvexEngine.dll", "OrvexEngine", "BoneWeight", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(Application, "OrvexEngine.dll", "OrvexEngine", "Application", ScriptingObject, kTypeAttributePublic)
{
    builder.Method("CallLogCallback", &Application::Unused);
}
ORVEX_SCRIPT_CLASS(GUIUtility, "OrvexEngine.dll", "OrvexEngine", "GUIUtility", ScriptingObject, kTypeAttributePublic)
{
    builder.Method("BeginGUI", &GUIUtility::Unused);
    builder.Method("EndGUI", &GUIUtility::Unused);
}
ORVEX_SCRIPT_CLASS(GUI, "OrvexEngine.dll", "OrvexEngine", "GUI", ScriptingObject, kTypeAttributePublic)
{
    builder.Method("CallWindowDelegate", &GUI::Unused);
}
ORVEX_SCRIPT_CLASS(AnimationEvent, "OrvexEngine.dll", "OrvexEngine", "AnimationEvent", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(AssetBundleRequest, "OrvexEngine.dll", "OrvexEngine", "AssetBundleRequest", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(ResourceRequest, "OrvexEngine.dll", "OrvexEngine", "ResourceRequest", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(CacheIndex, "OrvexEngine.dll", "OrvexEngine", "CacheIndex", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(SendMouseEvents, "OrvexEngine.dll", "OrvexEngine", "SendMouseEvents", ScriptingObject, kTypeAttributePublic)
{
    builder.Method("DoSendMouseEvents", &SendMouseEvents::Unused);
}
ORVEX_SCRIPT_CLASS(AssemblyIsEditorAssembly, "OrvexEngine.dll", "OrvexEngine", "AssemblyIsEditorAssembly", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(GradientPlaceholder, "OrvexEngine.dll", "OrvexEngine", "Gradient", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(GradientColorKey, "OrvexEngine.dll", "OrvexEngine", "GradientColorKey", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(GradientAlphaKey, "OrvexEngine.dll", "OrvexEngine", "GradientAlphaKey", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(Animator, "OrvexEngine.dll", "OrvexEngine", "Animator", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(AnimatorStateInfo, "OrvexEngine.dll", "OrvexEngine", "AnimatorStateInfo", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(AnimatorTransitionInfo, "OrvexEngine.dll", "OrvexEngine", "AnimatorTransitionInfo", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(AnimatorClipInfo, "OrvexEngine.dll", "OrvexEngine", "AnimatorClipInfo", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(SkeletonBone, "OrvexEngine.dll", "OrvexEngine", "SkeletonBone", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(HumanBone, "OrvexEngine.dll", "OrvexEngine", "HumanBone", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(SharedBetweenAnimatorsAttribute, "OrvexEngine.dll", "OrvexEngine", "SharedBetweenAnimatorsAttribute", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(StateMachineBehaviour, "OrvexEngine.dll", "OrvexEngine", "StateMachineBehaviour", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(UIVertex, "OrvexEngine.dll", "OrvexEngine", "UIVertex", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(UICharInfo, "OrvexEngine.dll", "OrvexEngine", "UICharInfo", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(UILineInfo, "OrvexEngine.dll", "OrvexEngine", "UILineInfo", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(GameCenterPlatform, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(GcScoreData, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms.GameCenter", "GcScoreData", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(GcAchievementData, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms.GameCenter", "GcAchievementData", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(GcAchievementDescriptionData, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms.GameCenter", "GcAchievementDescriptionData", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(GcUserProfileData, "OrvexEngine.dll", "OrvexEngine.SocialPlatforms.GameCenter", "GcUserProfileData", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(Display, "OrvexEngine.dll", "OrvexEngine", "Display", ScriptingObject, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(ReflectionProbeBlendInfo, "OrvexEngine.dll", "OrvexEngine.Rendering", "ReflectionProbeBlendInfo", ScriptingObject, kTypeAttributePublic)
{
}
} // namespace

void DefineUnusedEngineClasses()
{
    Vector2Placeholder::StaticClass();
    Vector3Placeholder::StaticClass();
    Vector4Placeholder::StaticClass();
    RectPlaceholder::StaticClass();
    RectOffset::StaticClass();
    QuaternionPlaceholder::StaticClass();
    Matrix4x4Placeholder::StaticClass();
    BoundsPlaceholder::StaticClass();
    Resolution::StaticClass();
    Particle::StaticClass();
    ColorPlaceholder::StaticClass();
    Color32Placeholder::StaticClass();
    SphericalHarmonicsL2Placeholder::StaticClass();
    Camera::StaticClass();
    RenderTexture::StaticClass();
    LayerMask::StaticClass();
    SerializeField::StaticClass();
    CharacterInfo::StaticClass();
    AssetBundleCreateRequest::StaticClass();
    Event::StaticClass();
    SerializePrivateVariables::StaticClass();
    ISerializationCallbackReceiver::StaticClass();
    GUIStyle::StaticClass();
    TextGenerator::StaticClass();
    AnimationCurvePlaceholder::StaticClass();
    Keyframe::StaticClass();
    BoneWeight::StaticClass();
    Application::StaticClass();
    GUIUtility::StaticClass();
    GUI::StaticClass();
    AnimationEvent::StaticClass();
    AssetBundleRequest::StaticClass();
    ResourceRequest::StaticClass();
    CacheIndex::StaticClass();
    SendMouseEvents::StaticClass();
    AssemblyIsEditorAssembly::StaticClass();
    GradientPlaceholder::StaticClass();
    GradientColorKey::StaticClass();
    GradientAlphaKey::StaticClass();
    Animator::StaticClass();
    AnimatorStateInfo::StaticClass();
    AnimatorTransitionInfo::StaticClass();
    AnimatorClipInfo::StaticClass();
    SkeletonBone::StaticClass();
    HumanBone::StaticClass();
    SharedBetweenAnimatorsAttribute::StaticClass();
    StateMachineBehaviour::StaticClass();
    UIVertex::StaticClass();
    UICharInfo::StaticClass();
    UILineInfo::StaticClass();
    GameCenterPlatform::StaticClass();
    GcScoreData::StaticClass();
    GcAchievementData::StaticClass();
    GcAchievementDescriptionData::StaticClass();
    GcUserProfileData::StaticClass();
    Display::StaticClass();
    ReflectionProbeBlendInfo::StaticClass();
}
} // namespace OrvexEngine
