#include <cstdarg>
#include <mutex>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptingThreads.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Scripting/InternalCalls.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

namespace
{
// Image 0 of the script manager; before the script manager has loaded any, the engine's
// own image, so an internal call never raises a class-less exception.
ManagedClass OrvexExceptionClass()
{
    if (ManagedClass klass = GetEngineScriptingClass("OrvexException", true))
        return klass;
    return ManagedClassFromName(FindScriptingImage(kEngineImageName), "OrvexEngine", "OrvexException");
}
} // namespace

#define ORVEX_RAISE_WITH(klass)                                                                              \
    va_list arguments;                                                                                       \
    va_start(arguments, format);                                                                             \
    ThrowScriptExceptionV((klass), format, arguments)

void RaiseOrvexException(const char* format, ...)
{
    ORVEX_RAISE_WITH(OrvexExceptionClass());
}

void RaiseManagedException(const char* namespaceName, const char* name, const char* format, ...)
{
    ORVEX_RAISE_WITH(ManagedClassFromName(GetCoreLibraryImage(), namespaceName, name));
}

void RaiseNullReferenceException(const char* format, ...)
{
    ORVEX_RAISE_WITH(NullReferenceException::StaticClass());
}

void RaiseArgumentException(const char* format, ...)
{
    ORVEX_RAISE_WITH(ArgumentException::StaticClass());
}

void RaiseSecurityException(const char* format, ...)
{
    ORVEX_RAISE_WITH(SecurityException::StaticClass());
}

void RaiseNullReferenceExceptionForObject(ManagedObject)
{
    throw NullReferenceException(ScriptString::Empty());
}

ManagedThread GetCurrentManagedThread()
{
    return GetCurrentScriptingThread();
}

ManagedThread AttachManagedThread()
{
    return AttachCurrentScriptingThread();
}

void DetachManagedThread(ManagedThread thread)
{
    DetachCurrentScriptingThread(thread);
}

namespace
{
struct AttachmentSlot
{
    unsigned long threadID;
    ManagedThread thread;
    int count;
    // False for a thread that was attached before it took the slot (the main thread).
    bool ownsAttachment;
};
constexpr int kAttachmentSlotCount = 4;

std::mutex& AttachmentMutex()
{
    static std::mutex mutex;
    return mutex;
}
AttachmentSlot gSlots[kAttachmentSlotCount] = {};

unsigned long CurrentThreadNumber()
{
    return static_cast<unsigned long>(Thread::GetCurrentThreadID());
}
} // namespace

unsigned long AttachScriptingThread()
{
    const unsigned long self = CurrentThreadNumber();
    std::lock_guard<std::mutex> lock(AttachmentMutex());
    for (AttachmentSlot& slot : gSlots)
    {
        if (slot.threadID == self)
        {
            ++slot.count;
            return self;
        }
    }
    for (AttachmentSlot& slot : gSlots)
    {
        if (slot.threadID == 0)
        {
            slot.threadID = self;
            slot.ownsAttachment = GetCurrentManagedThread() == nullptr;
            slot.thread = AttachManagedThread();
            slot.count = 1;
            return self;
        }
    }
    return 0;
}

bool DetachScriptingThread()
{
    const unsigned long self = CurrentThreadNumber();
    std::lock_guard<std::mutex> lock(AttachmentMutex());
    for (AttachmentSlot& slot : gSlots)
    {
        if (slot.threadID != self)
            continue;
        if (--slot.count == 0)
        {
            if (slot.ownsAttachment)
                DetachManagedThread(slot.thread);
            slot = AttachmentSlot{};
        }
        return true;
    }
    return false;
}
