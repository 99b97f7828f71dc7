#pragma once
// The well-known managed classes and methods the engine calls, found by namespace and name
// after the script assemblies load. An entry that was not found stays null, and the code
// that needs it skips its work.
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

struct CommonScriptingClasses
{
    ManagedClass monoBehaviour = nullptr;
    ManagedClass component = nullptr;
    ManagedClass scriptableObject = nullptr;
    ManagedClass renderTexture = nullptr;
    ManagedClass serializeField = nullptr;
    ManagedImage engineImage = nullptr;
    ManagedClass systemObject = nullptr;
    ManagedClass iEnumerator = nullptr;
    ManagedClass int32 = nullptr;
    ManagedClass string = nullptr;
    ManagedClass singleClass = nullptr;
    ManagedClass doubleClass = nullptr;
    ManagedClass booleanClass = nullptr;
    ManagedClass waitForSeconds = nullptr;
    ManagedClass waitForFixedUpdate = nullptr;
    ManagedClass waitForEndOfFrame = nullptr;
    ManagedClass www = nullptr;
    ManagedClass coroutine = nullptr;
    ManagedClass collision = nullptr;
    ManagedClass collision2D = nullptr;
    ManagedClass engineObject = nullptr;
    ManagedClass bitStream = nullptr;
    ManagedClass networkMessageInfo = nullptr;
    ManagedMethod invokeMember = nullptr;
    ManagedMethod getRequiredComponents = nullptr;
    ManagedMethod getParentTypeDisallowingMultipleInclusion = nullptr;
    ManagedMethod extractStackTrace = nullptr;
    ManagedMethod extractStringFromExceptionInternal = nullptr;
    ManagedMethod postprocessStacktrace = nullptr;
    ManagedMethod setProjectFolder = nullptr;
    ManagedMethod moveNext = nullptr;
    ManagedMethod getCurrent = nullptr;
    ManagedMethod beginGUI = nullptr;
    ManagedMethod endGUI = nullptr;
    ManagedMethod endGUIFromException = nullptr;
    ManagedMethod doSendMouseEvents = nullptr;
    ManagedClass asyncOperation = nullptr;
    ManagedClass imageEffectOpaque = nullptr;
    ManagedClass imageEffectTransformsToLDR = nullptr;
    ManagedClass animator = nullptr;
    ManagedClass floatArray = nullptr;
    ManagedClass sharedBetweenAnimatorsAttribute = nullptr;
    ManagedClass stateMachineBehaviour = nullptr;
    ManagedClass animatorStateInfo = nullptr;
};

// Fills the table in its declared order, logging each missing required entry.
void FillCommonScriptingClasses(CommonScriptingClasses& classes);

// The names of the rows that a missing entry is reported for: (assembly, namespace, class,
// method or null). Tests and tools walk them.
struct CommonScriptingClassRow
{
    const char* assembly;
    const char* namespaceName;
    const char* className;
    const char* methodName;
    bool required;
};
// The rows in declared order; count through the out-parameter.
const CommonScriptingClassRow* GetCommonScriptingClassRows(int& count);
