// The shown-once set of LogMessageOnce: a process-wide set held by the static object
// registry, so it exists from runtime start to runtime stop.
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Utilities/LabelAllocator.h"
#include "Runtime/Core/Utilities/StaticObjectHolder.h"
#include <functional>
#include <set>
#include <string>

namespace
{
typedef std::basic_string<char, std::char_traits<char>, LabelAllocator<char, kMemUtility>> UtilityString;

struct LogMessageOnceKey
{
    UtilityString text;
    int mode;
    const Object* contextObject;
};

// Context object first, then mode, then the text byte-wise (a shorter prefix first).
struct LogMessageOnceKeyLess
{
    bool operator()(const LogMessageOnceKey& a, const LogMessageOnceKey& b) const
    {
        if (a.contextObject != b.contextObject)
            return std::less<const Object*>()(a.contextObject, b.contextObject);
        if (a.mode != b.mode)
            return a.mode < b.mode;
        return a.text.compare(b.text) < 0;
    }
};

// Any thread may log once; the set takes a lock of its own.
struct LogMessageSet
{
    Mutex mutex;
    std::set<LogMessageOnceKey, LogMessageOnceKeyLess, LabelAllocator<LogMessageOnceKey, kMemUtility>> keys;
};

constinit StaticObjectHolder<LogMessageSet> gLogMessages(kMemUtility, 16);

struct LogMessagesRegistration
{
    LogMessagesRegistration()
    {
        StaticObjectHolder<LogMessageSet>::Init(&gLogMessages, "LogMessages", "Logging", true, 0);
    }
} gLogMessagesRegistration;

// False when the key was already shown.
bool InsertKey(const char* text, int mode, const Object* contextObject)
{
    LogMessageSet* set = gLogMessages.Get();
    if (set == nullptr)
        return true;
    Mutex::AutoLock lock(set->mutex);
    return set->keys.insert(LogMessageOnceKey{UtilityString(text), mode, contextObject}).second;
}
} // namespace

void LogMessageOnce(const char* text, int mode, const Object* contextObject)
{
    if (text == nullptr)
        text = "";
    if (InsertKey(text, mode, contextObject))
        DebugLogMessage(text, 0, "", 0, mode, contextObject);
}

void ClearLogMessageOnceSet()
{
    LogMessageSet* set = gLogMessages.Get();
    if (set == nullptr)
        return;
    Mutex::AutoLock lock(set->mutex);
    set->keys.clear();
}
