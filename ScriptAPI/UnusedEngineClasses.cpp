#include "ScriptAPI/UnusedEngineClasses.h"
#include <initializer_list>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"

namespace OrvexEngine
{
namespace
{
// A static method without parameters that does nothing: what a required lookup of the
// method finds.
class UnusedMethod final : public ScriptingMethod
{
public:
    UnusedMethod(const char* name, ScriptingClass* declaringClass)
        : ScriptingMethod(name, declaringClass, true, nullptr, {})
    {
    }
    ScriptValue Invoke(ScriptingObject*, const ScriptValue*) const override { return ScriptValue(); }
};

// Each stands in for a class the lookups require and this game never uses.
const PlaceholderClass kUnusedClasses[] = {
    {"OrvexEngine", "Vector2", {}, kTypeAttributePublic},
    {"OrvexEngine", "Vector3", {}, kTypeAttributePublic},
    {"OrvexEngine", "Vector4", {}, kTypeAttributePublic},
    {"OrvexEngine", "Rect", {}, kTypeAttributePublic},
    {"OrvexEngine", "RectOffset", {}, kTypeAttributePublic},
    {"OrvexEngine", "Quaternion", {}, kTypeAttributePublic},
    {"OrvexEngine", "Matrix4x4", {}, kTypeAttributePublic},
    {"OrvexEngine", "Bounds", {}, kTypeAttributePublic},
    {"OrvexEngine", "Resolution", {}, kTypeAttributePublic},
    {"OrvexEngine", "Particle", {}, kTypeAttributePublic},
    {"OrvexEngine", "Color", {}, kTypeAttributePublic},
    {"OrvexEngine", "Color32", {}, kTypeAttributePublic},
    {"OrvexEngine.Rendering", "SphericalHarmonicsL2", {}, kTypeAttributePublic},
    {"OrvexEngine", "Camera", {"FireOnPostRender"}, kTypeAttributePublic},
    {"OrvexEngine", "RenderTexture", {}, kTypeAttributePublic},
    {"OrvexEngine", "LayerMask", {}, kTypeAttributePublic},
    {"OrvexEngine", "SerializeField", {}, kTypeAttributePublic},
    {"OrvexEngine", "CharacterInfo", {}, kTypeAttributePublic},
    {"OrvexEngine", "AssetBundleCreateRequest", {}, kTypeAttributePublic},
    {"OrvexEngine", "Event", {"Internal_MakeMasterEventCurrent"}, kTypeAttributePublic},
    {"OrvexEngine", "SerializePrivateVariables", {}, kTypeAttributePublic},
    {"OrvexEngine", "ISerializationCallbackReceiver", {"OnBeforeSerialize", "OnAfterDeserialize"}, kTypeAttributePublic},
    {"OrvexEngine", "GUIStyle", {}, kTypeAttributePublic},
    {"OrvexEngine", "TextGenerator", {}, kTypeAttributePublic},
    {"OrvexEngine", "Keyframe", {}, kTypeAttributePublic},
    {"OrvexEngine", "BoneWeight", {}, kTypeAttributePublic},
    {"OrvexEngine", "Application", {"CallLogCallback"}, kTypeAttributePublic},
    {"OrvexEngine", "GUIUtility", {"BeginGUI", "EndGUI", "EndGUIFromException"}, kTypeAttributePublic},
    {"OrvexEngine", "GUI", {"CallWindowDelegate"}, kTypeAttributePublic},
    {"OrvexEngine", "AssetBundleRequest", {}, kTypeAttributePublic},
    {"OrvexEngine", "ResourceRequest", {}, kTypeAttributePublic},
    {"OrvexEngine", "CacheIndex", {}, kTypeAttributePublic},
    {"OrvexEngine", "SendMouseEvents", {"DoSendMouseEvents"}, kTypeAttributePublic},
    {"OrvexEngine", "AssemblyIsEditorAssembly", {}, kTypeAttributePublic},
    {"OrvexEngine", "Gradient", {}, kTypeAttributePublic},
    {"OrvexEngine", "GradientColorKey", {}, kTypeAttributePublic},
    {"OrvexEngine", "GradientAlphaKey", {}, kTypeAttributePublic},
    {"OrvexEngine", "SkeletonBone", {}, kTypeAttributePublic},
    {"OrvexEngine", "HumanBone", {}, kTypeAttributePublic},
    {"OrvexEngine", "UIVertex", {}, kTypeAttributePublic},
    {"OrvexEngine", "UICharInfo", {}, kTypeAttributePublic},
    {"OrvexEngine", "UILineInfo", {}, kTypeAttributePublic},
    {"OrvexEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", {}, kTypeAttributePublic},
    {"OrvexEngine.SocialPlatforms.GameCenter", "GcScoreData", {}, kTypeAttributePublic},
    {"OrvexEngine.SocialPlatforms.GameCenter", "GcAchievementData", {}, kTypeAttributePublic},
    {"OrvexEngine.SocialPlatforms.GameCenter", "GcAchievementDescriptionData", {}, kTypeAttributePublic},
    {"OrvexEngine.SocialPlatforms.GameCenter", "GcUserProfileData", {}, kTypeAttributePublic},
    {"OrvexEngine", "Display", {}, kTypeAttributePublic},
    {"OrvexEngine.Rendering", "ReflectionProbeBlendInfo", {}, kTypeAttributePublic},
};
} // namespace

void DefinePlaceholderClasses(const char* imageName, const PlaceholderClass* classes, size_t count)
{
    ScriptingImage* image = GetOrCreateScriptingImage(imageName);
    for (size_t i = 0; i < count; ++i)
    {
        const PlaceholderClass& placeholder = classes[i];
        // A class defined for real by now stays as it is.
        if (image->FindClass(placeholder.namespaceName, placeholder.name) != nullptr)
            continue;
        auto* klass = new ScriptingClass(image, placeholder.namespaceName, placeholder.name,
                                         ScriptingObject::StaticClass(), placeholder.typeAttributes, 0,
                                         kScriptTypeClass);
        for (const char* method : placeholder.methods)
            klass->AddMethod(new UnusedMethod(method, klass));
        image->AddClass(klass);
    }
}

void DefineUnusedEngineClasses()
{
    DefinePlaceholderClasses("OrvexEngine.dll", kUnusedClasses, sizeof(kUnusedClasses) / sizeof(kUnusedClasses[0]));
}
} // namespace OrvexEngine
