#include "Runtime/Mono/CommonScriptingClasses.h"
#include <string>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
constexpr const char* kEngine = "OrvexEngine.dll";
constexpr const char* kCore = "mscorlib.dll";
constexpr const char* kEngineNamespace = "OrvexEngine";

enum class RowKind
{
    Class,
    Method,
    // The image that declares OrvexEngine.Object.
    EngineImage,
    // A class looked up by name in the engine namespace of script image 0.
    EngineClass,
    FloatArray,
};

struct Row
{
    RowKind kind;
    CommonScriptingClassRow names;
    ManagedClass CommonScriptingClasses::*classSlot;
    ManagedMethod CommonScriptingClasses::*methodSlot;
};

using C = CommonScriptingClasses;

constexpr Row ClassRow(const char* name, bool required, ManagedClass C::*slot = nullptr,
                       const char* ns = kEngineNamespace, const char* assembly = kEngine)
{
    return Row{RowKind::Class, {assembly, ns, name, nullptr, required}, slot, nullptr};
}
constexpr Row CoreClass(const char* name, ManagedClass C::*slot = nullptr, const char* ns = "System")
{
    return Row{RowKind::Class, {kCore, ns, name, nullptr, true}, slot, nullptr};
}
constexpr Row MethodRow(const char* className, const char* method, bool required, ManagedMethod C::*slot = nullptr,
                        const char* ns = kEngineNamespace, const char* assembly = kEngine)
{
    return Row{RowKind::Method, {assembly, ns, className, method, required}, nullptr, slot};
}

const char* const kRendering = "OrvexEngine.Rendering";
const char* const kGameCenter = "OrvexEngine.SocialPlatforms.GameCenter";
const char* const kIOS = "OrvexEngine.iOS";

const Row kRows[] = {
    ClassRow("MonoBehaviour", true, &C::monoBehaviour),
    ClassRow("Component", true, &C::component),
    ClassRow("ScriptableObject", true, &C::scriptableObject),
    ClassRow("Vector2", true),
    ClassRow("Vector3", true),
    ClassRow("Vector4", true),
    ClassRow("Rect", true),
    ClassRow("RectOffset", true),
    ClassRow("Quaternion", true),
    ClassRow("Matrix4x4", true),
    ClassRow("Bounds", true),
    ClassRow("Resolution", true),
    ClassRow("Particle", true),
    ClassRow("Color", true),
    ClassRow("Color32", true),
    ClassRow("SphericalHarmonicsL2", true, nullptr, kRendering),
    ClassRow("RaycastHit", false),
    ClassRow("RaycastHit2D", false),
    ClassRow("AnimationState", false),
    ClassRow("Collider", false),
    ClassRow("Camera", true),
    ClassRow("RenderTexture", true, &C::renderTexture),
    ClassRow("LayerMask", true),
    ClassRow("SerializeField", true, &C::serializeField),
    Row{RowKind::EngineImage, {kEngine, kEngineNamespace, "Object", nullptr, true}, nullptr, nullptr},
    CoreClass("Enum"),
    CoreClass("IEnumerator", &C::iEnumerator, "System.Collections"),
    CoreClass("Object", &C::systemObject),
    CoreClass("IntPtr"),
    CoreClass("UInt16"),
    CoreClass("UInt32"),
    CoreClass("Int16"),
    CoreClass("Int64"),
    CoreClass("Boolean", &C::booleanClass),
    CoreClass("MulticastDelegate"),
    CoreClass("Hashtable", nullptr, "System.Collections"),
    CoreClass("ArrayList", nullptr, "System.Collections"),
    CoreClass("DateTime"),
    CoreClass("IDictionary", nullptr, "System.Collections"),
    CoreClass("IList", nullptr, "System.Collections"),
    CoreClass("Byte"),
    CoreClass("Int32", &C::int32),
    CoreClass("String", &C::string),
    CoreClass("Single", &C::singleClass),
    CoreClass("Double", &C::doubleClass),
    ClassRow("WaitForSeconds", true, &C::waitForSeconds),
    ClassRow("WaitForFixedUpdate", true, &C::waitForFixedUpdate),
    ClassRow("WaitForEndOfFrame", true, &C::waitForEndOfFrame),
    ClassRow("CharacterInfo", true),
    MethodRow("Font", "InvokeTextureRebuilt_Internal", false),
    ClassRow("AssetBundleCreateRequest", true),
    ClassRow("WWW", false, &C::www),
    ClassRow("Mesh", false),
    ClassRow("LOD", false),
    ClassRow("Coroutine", true, &C::coroutine),
    ClassRow("Collision", false, &C::collision),
    ClassRow("ContactPoint", false),
    ClassRow("ControllerColliderHit", false),
    ClassRow("Collision2D", false, &C::collision2D),
    ClassRow("ContactPoint2D", false),
    ClassRow("ClothSphereColliderPair", false),
    ClassRow("Event", true),
    ClassRow("Object", true, &C::engineObject),
    Row{RowKind::EngineClass, {kEngine, kEngineNamespace, "FormerlySerializedAsAttribute", nullptr, false}, nullptr,
        nullptr},
    Row{RowKind::EngineClass, {kEngine, kEngineNamespace, "SerializePrivateVariables", nullptr, true}, nullptr,
        nullptr},
    ClassRow("ISerializationCallbackReceiver", true),
    MethodRow("ISerializationCallbackReceiver", "OnBeforeSerialize", true),
    MethodRow("ISerializationCallbackReceiver", "OnAfterDeserialize", true),
    ClassRow("RPC", false),
    ClassRow("HostData", false),
    ClassRow("BitStream", false, &C::bitStream),
    ClassRow("NetworkPlayer", false),
    ClassRow("NetworkViewID", false),
    ClassRow("NetworkMessageInfo", false, &C::networkMessageInfo),
    ClassRow("GUIStyle", true),
    ClassRow("TextGenerator", true),
    ClassRow("AnimationCurve", true),
    ClassRow("Keyframe", true),
    ClassRow("BoneWeight", true),
    MethodRow("SetupCoroutine", "InvokeMember", true, &C::invokeMember),
    MethodRow("SetupCoroutine", "InvokeStatic", true),
    MethodRow("AttributeHelperEngine", "CheckIsEditorScript", true),
    MethodRow("StackTraceUtility", "ExtractStackTrace", true, &C::extractStackTrace),
    MethodRow("StackTraceUtility", "ExtractStringFromExceptionInternal", true,
              &C::extractStringFromExceptionInternal),
    MethodRow("StackTraceUtility", "PostprocessStacktrace", true, &C::postprocessStacktrace),
    MethodRow("IEnumerator", "MoveNext", true, &C::moveNext, "System.Collections", kCore),
    MethodRow("Application", "CallLogCallback", true),
    MethodRow("IEnumerator", "get_Current", true, &C::getCurrent, "System.Collections", kCore),
    MethodRow("IDisposable", "Dispose", true, nullptr, "System", kCore),
    MethodRow("AttributeHelperEngine", "GetRequiredComponents", true, &C::getRequiredComponents),
    MethodRow("AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion", true,
              &C::getParentTypeDisallowingMultipleInclusion),
    MethodRow("GUIUtility", "BeginGUI", true, &C::beginGUI),
    MethodRow("GUIUtility", "EndGUI", true, &C::endGUI),
    MethodRow("GUIUtility", "EndGUIFromException", true, &C::endGUIFromException),
    MethodRow("GUI", "CallWindowDelegate", true),
    ClassRow("Terrain", false),
    ClassRow("DetailPrototype", false),
    ClassRow("TreePrototype", false),
    ClassRow("TreeInstance", false),
    ClassRow("SplatPrototype", false),
    ClassRow("AnimationEvent", true),
    ClassRow("AssetBundleRequest", true),
    ClassRow("AsyncOperation", true, &C::asyncOperation),
    ClassRow("ResourceRequest", true),
    ClassRow("CacheIndex", true),
    ClassRow("CachedFile", false),
    ClassRow("Event", true),
    ClassRow("ImageEffectOpaque", false, &C::imageEffectOpaque),
    ClassRow("CommandBuffer", false, nullptr, kRendering),
    ClassRow("GraphicsDeviceType", false, nullptr, kRendering),
    ClassRow("ImageEffectTransformsToLDR", false, &C::imageEffectTransformsToLDR),
    MethodRow("Event", "Internal_MakeMasterEventCurrent", true),
    MethodRow("SendMouseEvents", "DoSendMouseEvents", true, &C::doSendMouseEvents),
    MethodRow("StackTraceUtility", "SetProjectFolder", true, &C::setProjectFolder),
    ClassRow("AssemblyIsEditorAssembly", true),
    ClassRow("Gradient", true),
    ClassRow("GradientColorKey", true),
    ClassRow("GradientAlphaKey", true),
    ClassRow("ProceduralPropertyDescription", false),
    ClassRow("Animator", true, &C::animator),
    ClassRow("AnimatorStateInfo", true, &C::animatorStateInfo),
    ClassRow("AnimatorTransitionInfo", true),
    ClassRow("AnimatorClipInfo", true),
    Row{RowKind::FloatArray, {kCore, "System", "Single[]", nullptr, true}, nullptr, nullptr},
    ClassRow("SkeletonBone", true),
    ClassRow("HumanBone", true),
    ClassRow("SharedBetweenAnimatorsAttribute", true, &C::sharedBetweenAnimatorsAttribute),
    ClassRow("StateMachineBehaviour", true, &C::stateMachineBehaviour),
    ClassRow("UIVertex", true),
    ClassRow("UICharInfo", true),
    ClassRow("UILineInfo", true),
    MethodRow("NetworkIdentity", "ONetStaticUpdate", false, nullptr, "OrvexEngine.Networking",
              "OrvexEngine.Networking.dll"),
    ClassRow("GameCenterPlatform", true, nullptr, kGameCenter),
    ClassRow("GcScoreData", true, nullptr, kGameCenter),
    ClassRow("GcAchievementData", true, nullptr, kGameCenter),
    ClassRow("GcAchievementDescriptionData", true, nullptr, kGameCenter),
    ClassRow("GcUserProfileData", true, nullptr, kGameCenter),
    ClassRow("WebCamDevice", false),
    ClassRow("Display", true),
    MethodRow("Display", "RecreateDisplayList", false),
    MethodRow("Display", "FireDisplaysUpdated", false),
    MethodRow("Camera", "FireOnPreCull", false),
    MethodRow("Camera", "FireOnPreRender", false),
    MethodRow("Camera", "FireOnPostRender", true),
    ClassRow("ADBannerView", false, nullptr, kIOS),
    ClassRow("ADInterstitialAd", false, nullptr, kIOS),
    MethodRow("ADBannerView", "FireBannerWasClicked", false, nullptr, kIOS),
    MethodRow("ADBannerView", "FireBannerWasLoaded", false, nullptr, kIOS),
    MethodRow("ADInterstitialAd", "FireInterstitialWasLoaded", false, nullptr, kIOS),
    ClassRow("LocalNotification", false, nullptr, kIOS),
    ClassRow("RemoteNotification", false, nullptr, kIOS),
    ClassRow("ReflectionProbeBlendInfo", true, nullptr, kRendering),
};

constexpr int kRowCount = int(sizeof(kRows) / sizeof(kRows[0]));

void LogError(const char* format, const char* a, const char* b, const char* c, const char* d = nullptr)
{
    std::string message;
    if (d == nullptr)
        FormatString(message, format, a, b, c);
    else
        FormatString(message, format, a, b, c, d);
    DebugLogMessage(message.c_str(), 0, "", 0, kLogModeError);
}

void FillRow(const Row& row, CommonScriptingClasses& classes)
{
    const CommonScriptingClassRow& names = row.names;
    switch (row.kind)
    {
    case RowKind::Class:
    {
        ManagedClass found = FindManagedClass(names.assembly, names.namespaceName, names.className);
        if (found == nullptr && names.required)
            LogError("Unable to find type [%s]%s.%s", names.assembly, names.namespaceName, names.className);
        if (row.classSlot != nullptr)
            classes.*row.classSlot = found;
        break;
    }
    case RowKind::Method:
    {
        ManagedMethod method = FindManagedMethod(names.assembly, names.namespaceName, names.className, names.methodName);
        if (method == nullptr && names.required)
            LogError("Unable to find method %s in [%s]%s.%s", names.methodName, names.assembly, names.namespaceName,
                     names.className);
        if (row.methodSlot != nullptr)
            classes.*row.methodSlot = method;
        break;
    }
    case RowKind::EngineImage:
    {
        ManagedClass object = FindManagedClass(names.assembly, names.namespaceName, names.className);
        classes.engineImage = object != nullptr ? ManagedClassGetImage(object) : nullptr;
        break;
    }
    case RowKind::EngineClass:
        FindEngineClass(names.className, !names.required);
        break;
    case RowKind::FloatArray:
        classes.floatArray = classes.singleClass != nullptr ? ManagedArrayClassOf(classes.singleClass, 1) : nullptr;
        break;
    }
}
} // namespace

void FillCommonScriptingClasses(CommonScriptingClasses& classes)
{
    classes = CommonScriptingClasses();
    for (const Row& row : kRows)
        FillRow(row, classes);
}

const CommonScriptingClassRow* GetCommonScriptingClassRows(int& count)
{
    // Rows are spread over a wider record; callers read them one by one through this copy.
    static CommonScriptingClassRow copies[kRowCount];
    static bool filled = false;
    if (!filled)
    {
        for (int i = 0; i < kRowCount; ++i)
            copies[i] = kRows[i].names;
        filled = true;
    }
    count = kRowCount;
    return copies;
}
