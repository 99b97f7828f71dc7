#include "Services/Managed/Core/MessageArgumentReaders.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Services/Managed/Core/Utility.h"

namespace kvinternal
{
int32_t ReadInt32Argument(const MessageArguments& arguments, size_t index)
{
    const std::string* text = ArgumentAt(arguments, index);
    if (text == nullptr)
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    int32_t value = 0;
    if (!kvutil::Utility::TryParseInt32(*text, value))
        throw FormatException("Input string was not in a correct format.");
    return value;
}
} // namespace kvinternal
