#pragma once
// A message to components, declared once with its parameter type and options, and the
// argument record of one sending. Message IDs are given at start-up (MessageHandler.h).
#include <cstdint>

class ScriptingObject;

enum MessageOption : uint32_t
{
    // Reaches classes with only a generic handler (script components).
    kMessageToScripts = 1,
    // Left out of the message table: no ID, no class handles it.
    kMessageUnlisted = 2,
    // The generic script handler drops it for disabled script components.
    kMessageEnabledOnly = 4,
};

// Parameter types of value arguments; below 100000 a parameter type is a class ID, 0 none.
enum MessageParamType : int32_t
{
    kMessageParamInt = 100000,
    kMessageParamBool = 100001,
    kMessageParamFloat = 100002,
    kMessageParamControllerHit = 100003,
    kMessageParamCollision = 100004,
    kMessageParamVector3 = 100005,
    kMessageParamAnimatorMove = 100006,
    kMessageParamCollision2D = 100007,
    kMessageParamMixerFloat = 100008,
    kMessageParamMixerFlag = 100009,
};

struct MessageIdentifier
{
    const char* name;
    const char* scriptParameterTypeName;
    int32_t messageID;
    int32_t parameterType;
    uint32_t options;

    constexpr MessageIdentifier(const char* inName, int32_t inParameterType, uint32_t inOptions,
                                const char* inScriptParameterTypeName = nullptr)
        : name(inName), scriptParameterTypeName(inScriptParameterTypeName), messageID(-1),
          parameterType(inParameterType), options(inOptions)
    {
    }
};

// Built by the sender on its stack. The value word is pointer-wide: it carries integers,
// booleans, float bits or a pointer.
struct MessageData
{
    int32_t type = 0;
    intptr_t value = 0;
    ScriptingObject* scriptObject = nullptr;

    MessageData() = default;
    void SetInt(int32_t v);
    void SetBool(bool v);
    void SetFloat(float v);
    void SetPointer(int32_t pointerType, const void* pointer);
    int32_t GetInt() const { return static_cast<int32_t>(value); }
    bool GetBool() const { return value != 0; }
    float GetFloat() const;
    void* GetPointer() const { return reinterpret_cast<void*>(value); }
};

// Every registered identifier, in registration order.
class RegisteredMessageList
{
public:
    RegisteredMessageList();
    ~RegisteredMessageList();
    RegisteredMessageList(const RegisteredMessageList&) = delete;
    RegisteredMessageList& operator=(const RegisteredMessageList&) = delete;

    void Append(MessageIdentifier* identifier);
    int size() const { return m_Count; }
    MessageIdentifier* operator[](int index) const { return m_Items[index]; }

private:
    MessageIdentifier** m_Items;
    int m_Count;
    int m_Capacity;
};

// The process-wide list; null before the static initialiser that fills it and after
// its cleanup.
RegisteredMessageList* GetRegisteredMessageList();

// The messages of the engine; the list holds these 66, in this order.
#define ORVEX_BUILTIN_MESSAGES(MSG)                                                                          \
    MSG(kTriggerEnter, "OnTriggerEnter", 56, 1, nullptr)                                                     \
    MSG(kTriggerExit, "OnTriggerExit", 56, 1, nullptr)                                                       \
    MSG(kTriggerStay, "OnTriggerStay", 56, 1, nullptr)                                                       \
    MSG(kCollisionEnter, "OnCollisionEnter", kMessageParamCollision, 1, nullptr)                             \
    MSG(kCollisionExit, "OnCollisionExit", kMessageParamCollision, 1, nullptr)                               \
    MSG(kCollisionStay, "OnCollisionStay", kMessageParamCollision, 1, nullptr)                               \
    MSG(kCollisionEnter2D, "OnCollisionEnter2D", kMessageParamCollision2D, 1, nullptr)                       \
    MSG(kCollisionExit2D, "OnCollisionExit2D", kMessageParamCollision2D, 1, nullptr)                         \
    MSG(kCollisionStay2D, "OnCollisionStay2D", kMessageParamCollision2D, 1, nullptr)                         \
    MSG(kTriggerEnter2D, "OnTriggerEnter2D", 53, 1, nullptr)                                                 \
    MSG(kTriggerExit2D, "OnTriggerExit2D", 53, 1, nullptr)                                                   \
    MSG(kTriggerStay2D, "OnTriggerStay2D", 53, 1, nullptr)                                                   \
    MSG(kJointBreak, "OnJointBreak", kMessageParamFloat, 1, nullptr)                                         \
    MSG(kTransformChanged, "OnTransformChanged", kMessageParamInt, 0, nullptr)                               \
    MSG(kBeforeTransformParentChanged, "OnBeforeTransformParentChanged", 0, 1, nullptr)                      \
    MSG(kTransformParentChanged, "OnTransformParentChanged", 0, 1, nullptr)                                  \
    MSG(kTransformChildrenChanged, "OnTransformChildrenChanged", 0, 1, nullptr)                              \
    MSG(kParticleCollision, "OnParticleCollision", 1, 1, nullptr)                                            \
    MSG(kDidModifyMeshValidity, "OnDidModifyMeshValidity", 0, 0, nullptr)                                    \
    MSG(kDidModifyMeshDelete, "OnDidModifyMeshDelete", 43, 0, nullptr)                                       \
    MSG(kDidModifyMeshBounds, "OnDidModifyMeshBounds", 0, 0, nullptr)                                        \
    MSG(kDidModifyMesh, "OnDidModifyMesh", 0, 0, nullptr)                                                    \
    MSG(kLayersChanged, "OnLayersChanged", 0, 0, nullptr)                                                    \
    MSG(kDestroyedComponent, "OnDestroyedComponent", 0, 2, nullptr)                                          \
    MSG(kDidAddComponent, "OnDidAddComponent", 2, 0, nullptr)                                                \
    MSG(kDidRemoveComponent, "OnDidRemoveComponent", 2, 0, nullptr)                                          \
    MSG(kBecameVisible, "OnBecameVisible", 0, 1, nullptr)                                                    \
    MSG(kBecameInvisible, "OnBecameInvisible", 0, 1, nullptr)                                                \
    MSG(kWillRenderObject, "OnWillRenderObject", 0, 5, nullptr)                                              \
    MSG(kPreCull, "OnPreCull", 0, 5, nullptr)                                                                \
    MSG(kPostRender, "OnPostRender", 0, 5, nullptr)                                                          \
    MSG(kPreRender, "OnPreRender", 0, 5, nullptr)                                                            \
    MSG(kControllerColliderHit, "OnControllerColliderHit", kMessageParamControllerHit, 1, nullptr)           \
    MSG(kAnimatorMove, "OnAnimatorMove", 0, 5, nullptr)                                                      \
    MSG(kAnimatorMoveBuiltin, "OnAnimatorMoveBuiltin", kMessageParamAnimatorMove, 0, nullptr)                \
    MSG(kAnimatorIK, "OnAnimatorIK", kMessageParamInt, 5, nullptr)                                           \
    MSG(kForceRecreateCollider, "ForceRecreateCollider", 0, 0, nullptr)                                      \
    MSG(kServerInitialized, "OnServerInitialized", kMessageParamInt, 1, "NetworkPlayer")                     \
    MSG(kPlayerConnected, "OnPlayerConnected", kMessageParamInt, 1, "NetworkPlayer")                         \
    MSG(kConnectedToServer, "OnConnectedToServer", 0, 1, nullptr)                                            \
    MSG(kPlayerDisconnected, "OnPlayerDisconnected", kMessageParamInt, 1, "NetworkPlayer")                   \
    MSG(kDisconnectedFromServer, "OnDisconnectedFromServer", kMessageParamInt, 1, "NetworkDisconnection")    \
    MSG(kFailedToConnect, "OnFailedToConnect", kMessageParamInt, 1, "NetworkConnectionError")                \
    MSG(kFailedToConnectToMasterServer, "OnFailedToConnectToMasterServer", kMessageParamInt, 1,              \
        "NetworkConnectionError")                                                                            \
    MSG(kDisconnectedFromMasterServer, "OnDisconnectedFromMasterServer", kMessageParamInt, 1,                \
        "NetworkDisconnection")                                                                              \
    MSG(kMasterServerEvent, "OnMasterServerEvent", kMessageParamInt, 1, "MasterServerEvent")                 \
    MSG(kLevelWasLoaded, "OnLevelWasLoaded", kMessageParamInt, 1, nullptr)                                   \
    MSG(kApplicationPause, "OnApplicationPause", kMessageParamBool, 1, nullptr)                              \
    MSG(kApplicationFocus, "OnApplicationFocus", kMessageParamBool, 1, nullptr)                              \
    MSG(kApplicationQuit, "OnApplicationQuit", 0, 1, nullptr)                                                \
    MSG(kTerrainChanged, "OnTerrainChanged", kMessageParamInt, 1, "TerrainChangedFlags")                     \
    MSG(kDidModifyAnimatorController, "OnDidModifyAnimatorController", 0, 0, nullptr)                        \
    MSG(kDidModifyMotion, "OnDidModifyMotion", 0, 0, nullptr)                                                \
    MSG(kDidVelocityChange, "OnDidVelocityChange", kMessageParamVector3, 4, nullptr)                         \
    MSG(kDidModifyAvatar, "OnDidModifyAvatar", 0, 0, nullptr)                                                \
    MSG(kRectTransformRemoved, "OnRectTransformRemoved", 0, 1, nullptr)                                      \
    MSG(kDidModifyAudioMixer, "OnDidModifyAudioMixer", 0, 0, nullptr)                                        \
    MSG(kChangeAudioMixerFloat, "OnChangeAudioMixerFloat", kMessageParamMixerFloat, 0, nullptr)              \
    MSG(kChangeAudioMixerMute, "OnChangeAudioMixerMute", kMessageParamMixerFlag, 0, nullptr)                 \
    MSG(kChangeAudioMixerSolo, "OnChangeAudioMixerSolo", kMessageParamMixerFlag, 0, nullptr)                 \
    MSG(kChangeAudioMixerBypassGroupEffects, "OnChangeAudioMixerBypassGroupEffects", kMessageParamMixerFlag, \
        0, nullptr)                                                                                          \
    MSG(kChangeAudioMixerBypassSingleEffect, "OnChangeAudioMixerBypassSingleEffect", kMessageParamMixerFlag, \
        0, nullptr)                                                                                          \
    MSG(kRectTransformDimensionsChange, "OnRectTransformDimensionsChange", 0, 1, nullptr)                    \
    MSG(kMovieEvent, "OnMovieEvent", kMessageParamInt, 1, nullptr)                                           \
    MSG(kCanvasGroupChanged, "OnCanvasGroupChanged", 0, 1, nullptr)                                          \
    MSG(kCanvasHierarchyChanged, "OnCanvasHierarchyChanged", 0, 1, nullptr)

#define ORVEX_DECLARE_MESSAGE(variable, name, param, options, scriptType) extern MessageIdentifier variable;
ORVEX_BUILTIN_MESSAGES(ORVEX_DECLARE_MESSAGE)
#undef ORVEX_DECLARE_MESSAGE

constexpr int kBuiltinMessageCount = 66;
