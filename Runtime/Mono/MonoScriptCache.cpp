#include "Runtime/Mono/MonoScriptCache.h"
#include <cstring>
#include <map>
#include <vector>
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/MurmurHash.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Mono/Serialization/ScriptFieldCommand.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
const char* const kCallbackNames[kMessageSlotBase] = {
    "Update",         "LateUpdate",          "FixedUpdate",   "Awake",
    "Start",          "Main",                "OnRenderObject", "OnEnable",
    "OnDisable",      "OnDisableINTERNAL",   "Start",         "Main",
    "OnRenderImage",  "OnDrawGizmos",        "OnGUI",         "OnValidate",
    "OnSerializeNetworkView", "OnNetworkInstantiate", "OnDestroy", "OnAudioFilterRead",
    "OnDidApplyAnimationProperties", "OnStateEnter", "OnStateExit", "OnStateUpdate",
    "OnStateMove",    "OnStateIK",           "OnStateMachineEnter", "OnStateMachineExit",
};

constexpr uint32_t kKeySeed = 0xD00DD00D;
constexpr int kValidationLogMode = 2052;
const char* const kValidationSource = "Runtime/Mono/MonoScriptCache";

void LogValidation(const std::string& message, const Object* behaviour)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    DebugLogMessage(message.c_str(), 0, kValidationSource, 0, kValidationLogMode, behaviour,
                    manager != nullptr ? manager->GetInstanceID() : 0);
}

const char* NameOrEmpty(ManagedClass klass)
{
    return klass != nullptr ? ManagedClassGetName(klass) : "";
}

ManagedClass ParameterClass(ManagedMethod method, int index)
{
    ManagedType type = ManagedMethodGetParamType(method, index);
    return type != nullptr ? ManagedTypeGetClass(type) : nullptr;
}

bool CheckScriptMethodSignature(ManagedMethod method, const std::vector<ManagedClass>& expected, ManagedClass klass,
                                const Object* behaviour)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    const char* className = NameOrEmpty(klass);
    const char* methodName = ManagedMethodGetName(method);
    if (ManagedMethodGetParamCount(method) != int(expected.size()))
    {
        std::string text;
        FormatString(text, "Script error (%s): %s.\n", className, methodName);
        std::string message;
        FormatString(message, "%sThe function must have exactly %i parameters.\n%s", text.c_str(), int(expected.size()),
                     "The function will be ignored.");
        LogValidation(message, behaviour);
        return false;
    }
    for (size_t i = 0; i < expected.size(); ++i)
    {
        ManagedClass parameter = ParameterClass(method, int(i));
        const bool accepted = parameter != nullptr &&
                              ((common.systemObject != nullptr && parameter == common.systemObject) ||
                               (expected[i] != nullptr && ManagedClassIsSubclassOf(expected[i], parameter)));
        if (accepted)
            continue;
        std::string message;
        FormatString(message, "Script error(%s): %s.\n", className, methodName);
        message += "The function parameters have to be of type: ";
        for (size_t j = 0; j < expected.size(); ++j)
        {
            if (j != 0)
                message += " and ";
            message += NameOrEmpty(expected[j]);
        }
        message += ".\nThe function will be ignored.";
        LogValidation(message, behaviour);
        return false;
    }
    return true;
}

// The first class from the script class up, stopping before the base, that declares it.
ManagedMethod FindScriptOwnMethod(ManagedClass klass, const char* name, ManagedClass stopBase)
{
    for (ManagedClass current = klass; current != nullptr && current != stopBase;
         current = ManagedClassGetParent(current))
    {
        if (ManagedMethod method = ManagedClassFindMethodWithFlags(current, name, -1, kMethodSearchThisClassOnly))
            return method;
    }
    return nullptr;
}

bool IsValidClassID(int id)
{
    return id >= 0 && id < 100000 && Object::ClassIDToRTTI(id) != nullptr;
}
} // namespace

MonoScriptCache::MonoScriptCache(ManagedClass klass, uint32_t keyHash)
    : m_ReferenceCount(1), m_Class(klass), m_Methods(kMemScriptManager), m_ScriptKind(kScriptKindNotBuilt),
      m_KeyHash(keyHash), m_IsStateMachineBehaviour(false), m_SharedBetweenAnimators(false), m_TransferCache(nullptr)
{
}

MonoScriptCache::~MonoScriptCache()
{
    DestroyScriptTransferCache(m_TransferCache.load(std::memory_order_acquire));
}

bool MonoScriptCache::InstallTransferCache(ScriptTransferCache* cache)
{
    ScriptTransferCache* expected = nullptr;
    return m_TransferCache.compare_exchange_strong(expected, cache, std::memory_order_acq_rel);
}

void MonoScriptCache::Retain()
{
    AddReference();
    if (ScriptingManager* manager = GetScriptingManagerPtr())
        manager->RegisterScriptCache(*this);
}

void MonoScriptCache::Release()
{
    // Read first: once the reference is dropped another thread may free the cache, which
    // the registry then no longer names.
    const uint32_t hash = m_KeyHash;
    const int left = m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) - 1;
    if (left == 0)
    {
        delete this;
        return;
    }
    if (ScriptingManager* manager = GetScriptingManagerPtr())
        manager->UnregisterScriptCache(hash, this);
}

void MonoScriptCache::Build(const Object* behaviour)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    if (m_Class == nullptr)
    {
        m_ScriptKind = kScriptKindScriptMissing;
        return;
    }
    if (ManagedClassIsAbstract(m_Class))
    {
        m_ScriptKind = kScriptKindAbstract;
        return;
    }
    if (ManagedClassIsGeneric(m_Class))
    {
        m_ScriptKind = kScriptKindGeneric;
        return;
    }
    if (common.monoBehaviour != nullptr && ManagedClassIsSubclassOf(m_Class, common.monoBehaviour))
        m_ScriptKind = kScriptKindBehaviour;
    else if (common.scriptableObject != nullptr && ManagedClassIsSubclassOf(m_Class, common.scriptableObject))
        m_ScriptKind = kScriptKindScriptableObject;
    else
    {
        m_ScriptKind = kScriptKindNotScriptDerived;
        return;
    }
    const MessageHandlers* messages = GetMessageHandlers();
    const int messageCount = messages != nullptr ? messages->GetMessageCount() : 0;
    m_Methods.resize(size_t(kMessageSlotBase + messageCount), nullptr);
    FillCallbackSlots(behaviour);
    FillMessageSlots(behaviour);
    m_IsStateMachineBehaviour =
        common.stateMachineBehaviour != nullptr && ManagedClassIsSubclassOf(m_Class, common.stateMachineBehaviour);
    m_SharedBetweenAnimators = common.sharedBetweenAnimatorsAttribute != nullptr &&
                               ManagedClassHasAttribute(m_Class, common.sharedBetweenAnimatorsAttribute);
}

namespace
{
// Name to method over the class and its bases up to OrvexEngine.Object: a derived class's
// method hides a base's, and within a class the first declared overload wins.
std::map<std::string, ManagedMethod> CollectMethodsByName(ManagedClass klass)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    std::vector<ManagedMethod> collected;
    for (ManagedClass current = klass; current != nullptr; current = ManagedClassGetParent(current))
    {
        ManagedClassGetMethods(current, collected);
        if (current == common.engineObject)
            break;
    }
    std::map<std::string, ManagedMethod> byName;
    for (ManagedMethod method : collected)
        byName.emplace(ManagedMethodGetName(method), method);
    return byName;
}
} // namespace

void MonoScriptCache::FillCallbackSlots(const Object* behaviour)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    const std::map<std::string, ManagedMethod> byName = CollectMethodsByName(m_Class);
    const char* className = ManagedClassGetName(m_Class);
    for (int slot = 0; slot < kMessageSlotBase; ++slot)
    {
        const char* name = kCallbackNames[slot];
        auto found = byName.find(name);
        if (found == byName.end())
            continue;
        ManagedMethod method = found->second;
        switch (slot)
        {
        case kSlotOnRenderImage:
            if (CheckScriptMethodSignature(method, {common.renderTexture, common.renderTexture}, m_Class, behaviour))
                m_Methods[size_t(slot)] = method;
            continue;
        case kSlotOnSerializeNetworkView:
        {
            std::vector<ManagedClass> expected{common.bitStream};
            if (ManagedMethodGetParamCount(method) != 1)
                expected.push_back(common.networkMessageInfo);
            if (CheckScriptMethodSignature(method, expected, m_Class, behaviour))
                m_Methods[size_t(slot)] = method;
            continue;
        }
        case kSlotOnNetworkInstantiate:
            if (CheckScriptMethodSignature(method, {common.networkMessageInfo}, m_Class, behaviour))
                m_Methods[size_t(slot)] = method;
            continue;
        case kSlotOnAudioFilterRead:
            if (CheckScriptMethodSignature(method, {common.floatArray, common.int32}, m_Class, behaviour))
                m_Methods[size_t(slot)] = method;
            continue;
        default:
            break;
        }
        if (slot >= kSlotOnStateEnter && slot <= kSlotOnStateMachineExit)
        {
            ManagedMethod own = FindScriptOwnMethod(m_Class, name, common.stateMachineBehaviour);
            if (own == nullptr)
                continue;
            std::vector<ManagedClass> expected{common.animator};
            if (slot < kSlotOnStateEnter + 5)
                expected.push_back(common.animatorStateInfo);
            expected.push_back(common.int32);
            if (CheckScriptMethodSignature(own, expected, m_Class, behaviour))
                m_Methods[size_t(slot)] = own;
            continue;
        }
        if (ManagedMethodGetParamCount(method) > 0)
        {
            LogValidation(std::string("Script error (") + className + "): " + name + "() can not take parameters.",
                          behaviour);
            continue;
        }
        if (MethodReturnsEnumerator(method))
        {
            if (slot == kSlotStart || slot == kSlotMain)
                m_Methods[size_t(slot)] = method;
            else if (slot != kSlotStartPlain && slot != kSlotMainPlain)
                LogValidation(std::string("Script error (") + className + "): " + name + "() can not be a coroutine.",
                              behaviour);
            continue;
        }
        m_Methods[size_t(slot)] = method;
    }
}

void MonoScriptCache::FillMessageSlots(const Object* behaviour)
{
    const MessageHandlers* messages = GetMessageHandlers();
    if (messages == nullptr)
        return;
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    const std::map<std::string, ManagedMethod> byName = CollectMethodsByName(m_Class);
    for (int i = 0; i < messages->GetMessageCount(); ++i)
    {
        const MessageIdentifier message = messages->GetMessageIdentifier(i);
        if ((message.options & kMessageToScripts) == 0 || message.name == nullptr)
            continue;
        auto found = byName.find(message.name);
        if (found == byName.end())
            continue;
        ManagedMethod method = found->second;
        const int parameterCount = ManagedMethodGetParamCount(method);
        const int code = message.parameterType;
        std::string reason;
        bool pass = false;
        if (parameterCount == 0)
            pass = true;
        else if (parameterCount >= 2)
            reason = "The message must have 0 or 1 parameters.\n";
        else if (code == 0)
            reason = "The message may not have any parameters.\n";
        else
        {
            ManagedClass parameter = ParameterClass(method, 0);
            std::string expected = message.scriptParameterTypeName != nullptr ? message.scriptParameterTypeName : "";
            if (message.scriptParameterTypeName != nullptr && common.engineImage != nullptr &&
                ManagedClassFromName(common.engineImage, "OrvexEngine", message.scriptParameterTypeName) == parameter)
                pass = true;
            else if (parameter != nullptr && parameter == common.systemObject)
                pass = true;
            else if (code == kMessageParamCollision2D)
            {
                pass = parameter != nullptr && parameter == common.collision2D;
                expected = "Collision2D";
            }
            else if (code == kMessageParamCollision)
            {
                pass = parameter != nullptr && parameter == common.collision;
                expected = "Collision";
            }
            else if (IsValidClassID(code))
            {
                const int parameterID = parameter != nullptr ? ClassIDForManagedClass(parameter) : -1;
                pass = parameterID != -1 && IsDerivedFromClassID(code, parameterID);
                expected = Object::ClassIDToString(code);
            }
            else if (code == kMessageParamControllerHit)
                pass = true;
            else if (code == kMessageParamBool)
                pass = parameter != nullptr && parameter == common.booleanClass;
            else if (code == kMessageParamInt)
                pass = parameter != nullptr && parameter == common.int32;
            else if (code == kMessageParamFloat)
                pass = parameter != nullptr && parameter == common.singleClass;
            if (!pass)
                reason = "This message parameter has to be of type: " + expected + "\n";
        }
        if (!pass)
        {
            LogValidation(std::string("Script error: ") + message.name + "\n" + reason + "The message will be ignored.",
                          behaviour);
            continue;
        }
        m_Methods[size_t(kMessageSlotBase + i)] = method;
    }
}

namespace
{
uint32_t ScriptClassKeyHash(ManagedClass klass)
{
    std::string key;
    if (klass != nullptr)
        ScriptClassKey(key, klass);
    else
        key = "ClassNotFound";
    return ComputeMurmurHash2(key.data(), key.size(), kKeySeed);
}
} // namespace

MonoScriptCache* AcquireScriptCache(ManagedClass klass, bool isEditorScript, const Object* behaviour)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
    {
        MonoScriptCache* cache = CreateScriptCache(klass, isEditorScript, behaviour);
        cache->Retain();
        return cache;
    }
    const uint32_t hash = ScriptClassKeyHash(klass);
    if (MonoScriptCache* registered = manager->RetainRegisteredScriptCache(hash))
        return registered;
    // Built outside the registry's lock: building logs and reads the class.
    MonoScriptCache* cache = new MonoScriptCache(klass, hash);
    cache->Build(behaviour);
    return manager->RegisterBuiltScriptCache(*cache);
}

MonoScriptCache* CreateScriptCache(ManagedClass klass, bool, const Object* behaviour)
{
    const uint32_t hash = ScriptClassKeyHash(klass);
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager != nullptr)
    {
        if (MonoScriptCache* registered = manager->FindScriptCache(hash))
            return registered;
    }
    MonoScriptCache* cache = new MonoScriptCache(klass, hash);
    // Without a registry there is no registry reference to hold.
    if (manager == nullptr)
        cache->m_ReferenceCount.store(0);
    cache->Build(behaviour);
    return cache;
}

bool IsValidScriptKind(int kind)
{
    return kind == kScriptKindBehaviour || kind == kScriptKindScriptableObject || kind == kScriptKindOther;
}

void DescribeScriptKindError(std::string& text, int kind, const std::string& className)
{
    const char* name = className.empty() ? "Unknown" : className.c_str();
    switch (kind)
    {
    case kScriptKindNotBuilt:
        FormatString(text, "The class named '%s' is not yet initialized!", name);
        break;
    case kScriptKindNotScriptDerived:
        FormatString(text, "The class named '%s' is not derived from MonoBehaviour or ScriptableObject!", name);
        break;
    case kScriptKindClassMissing:
        FormatString(text, "The class named '%s' does not exist!", name);
        break;
    case kScriptKindAbstract:
        FormatString(text, "The class named '%s' is abstract. The script class can't be abstract!", name);
        break;
    case kScriptKindInterface:
        FormatString(text, "The class named '%s' is an interface. The script can't be an interface!", name);
        break;
    case kScriptKindGeneric:
        FormatString(text, "The class named '%s' is generic. Generic MonoBehaviours are not supported!", name);
        break;
    case kScriptKindScriptMissing:
        text = "The referenced script on this Behaviour is missing!";
        break;
    default:
        text.clear();
        break;
    }
}

void ScriptClassKey(std::string& text, ManagedClass klass)
{
    FormatString(text, "%s:%s:%s", ManagedImageGetName(ManagedClassGetImage(klass)), ManagedClassGetNamespace(klass),
                 ManagedClassGetName(klass));
}
