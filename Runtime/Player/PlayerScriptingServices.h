#pragma once
// What the player module needs of the scripting host: boxing of simple values, script
// strings and object arrays, the message call to a game object's script components, and
// finding and calling static methods. The scripting layer installs an implementation at
// start-up; with none installed there are no scripts: nothing is found, nothing answers.
#include <cstdint>

class ScriptingObject;
typedef ScriptingObject* ScriptingObjectPtr;
class ScriptingClass;
typedef ScriptingClass* ScriptingClassPtr;
namespace Orvex
{
class GameObject;
}

class PlayerScriptingServices
{
public:
    virtual ~PlayerScriptingServices() {}

    // New script objects; null when they cannot be made.
    virtual ScriptingObjectPtr CreateBoxedInt(int32_t value) = 0;
    virtual ScriptingObjectPtr CreateBoxedFloat(float value) = 0;
    virtual ScriptingObjectPtr CreateStringFromUTF8(const char* bytes, int32_t length) = 0;
    // Elements of the root object class, all null.
    virtual ScriptingObjectPtr CreateObjectArray(int32_t length) = 0;
    virtual void SetObjectArrayElement(ScriptingObjectPtr array, int32_t index, ScriptingObjectPtr value) = 0;

    // Calls the method on every script component of the active game object that has it,
    // stopping when a call destroyed the game object; answers whether any had it.
    virtual bool SendScriptMessageToGameObject(Orvex::GameObject& gameObject, const char* methodName,
                                               ScriptingObjectPtr argument) = 0;

    // The class of that namespace and name: the core library first, then every loaded
    // assembly in load order. The assembly name does not restrict the search.
    virtual ScriptingClassPtr FindClass(const char* assemblyName, const char* namespaceName,
                                        const char* className) = 0;
    // Invokes the static method without arguments; an exception it throws is dropped.
    virtual void InvokeStaticMethod(ScriptingClassPtr klass, const char* methodName) = 0;
    // The frame's mouse-event step: the scripts' DoSendMouseEvents with whether the GUI used
    // the mouse this frame; an exception it throws is logged and dropped.
    virtual void SendMouseEvents(int32_t mouseUsed) = 0;
};

// Null while no scripting host is installed.
PlayerScriptingServices* GetPlayerScriptingServices();
void SetPlayerScriptingServices(PlayerScriptingServices* services);
