#include "Runtime/Core/BaseClasses/MainThreadEdit.h"

#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Thread.h"

namespace
{
void ReportOffMainThreadEdit(const char* what, const std::string& object)
{
    const std::string message = std::string(what) + " of " + object +
                                " edited off the main thread; the edit is refused (only the main thread edits it)";
    ErrorString(message.c_str());
}

std::string ClassAndID(const Object& object)
{
    const char* className = object.GetClassName();
    return std::string("(") + (className != nullptr && className[0] != '\0' ? className : "Object") +
           ", instance ID " + std::to_string(object.GetInstanceID()) + ")";
}
} // namespace

bool CheckMainThreadEdit(const char* what, const Object& object)
{
    if (!Thread::CurrentThreadIsOffMainThread())
        return true;
    const char* name = object.GetName();
    ReportOffMainThreadEdit(what, std::string("\"") + (name != nullptr ? name : "") + "\" " + ClassAndID(object));
    return false;
}

bool CheckMainThreadEditInDestructor(const char* what, const Object* object)
{
    if (!Thread::CurrentThreadIsOffMainThread())
        return true;
    ReportOffMainThreadEdit(what, object != nullptr ? "an object being destroyed " + ClassAndID(*object)
                                                    : std::string("an entry without owner"));
    return false;
}
