#include "ScriptAPI/YieldInstructions.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<void(Coroutine*)> gReleaseCoroutine("OrvexEngine.Coroutine::ReleaseCoroutine()");
InternalCallBinding<void(AsyncOperation*)> gInternalDestroy("OrvexEngine.AsyncOperation::InternalDestroy()");
} // namespace

Coroutine::~Coroutine()
{
    // A destructor cannot pass an exception on; the native raises none for a handle.
    try
    {
        ReleaseCoroutine();
    }
    catch (...)
    {
    }
}

void Coroutine::ReleaseCoroutine()
{
    gReleaseCoroutine(this);
}

AsyncOperation::~AsyncOperation()
{
    // A handle made with the public constructor never had an operation to release.
    if (m_Ptr == nullptr)
        return;
    try
    {
        InternalDestroy();
    }
    catch (...)
    {
    }
}

void AsyncOperation::InternalDestroy()
{
    gInternalDestroy(this);
}

ORVEX_SCRIPT_CLASS(YieldInstruction, "OrvexEngine.dll", "OrvexEngine", "YieldInstruction", ScriptingObject,
                   kTypeAttributePublic)
{
}

ORVEX_SCRIPT_CLASS(WaitForSeconds, "OrvexEngine.dll", "OrvexEngine", "WaitForSeconds", YieldInstruction,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_PRIVATE_FIELD(m_Seconds);
}

ORVEX_SCRIPT_CLASS(WaitForFixedUpdate, "OrvexEngine.dll", "OrvexEngine", "WaitForFixedUpdate", YieldInstruction,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}

ORVEX_SCRIPT_CLASS(WaitForEndOfFrame, "OrvexEngine.dll", "OrvexEngine", "WaitForEndOfFrame", YieldInstruction,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}

ORVEX_SCRIPT_CLASS(Coroutine, "OrvexEngine.dll", "OrvexEngine", "Coroutine", YieldInstruction,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(ReleaseCoroutine);
}

ORVEX_SCRIPT_CLASS(AsyncOperation, "OrvexEngine.dll", "OrvexEngine", "AsyncOperation", YieldInstruction,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(InternalDestroy);
}

void DefineYieldInstructionClasses()
{
    YieldInstruction::StaticClass();
    WaitForSeconds::StaticClass();
    WaitForFixedUpdate::StaticClass();
    WaitForEndOfFrame::StaticClass();
    Coroutine::StaticClass();
    AsyncOperation::StaticClass();
}
} // namespace OrvexEngine
