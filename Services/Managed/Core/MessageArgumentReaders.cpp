#include "Services/Managed/Core/MessageArgumentReaders.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include <charconv>
#include <type_traits>
#include "Services/Managed/Core/TrimWhitespace.h"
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

namespace
{
template <class T> T ReadWideArgument(const MessageArguments& arguments, size_t index)
{
    std::string text = TrimWhitespace(ReadStringArgument(arguments, index));
    if (!text.empty() && text[0] == '+')
        text.erase(0, 1);
    T value = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    if (result.ec == std::errc::result_out_of_range && result.ptr == end)
        throw OverflowException("Value was either too large or too small.");
    if (text.empty() || result.ec != std::errc() || result.ptr != end)
    {
        // "-5" for an unsigned width is a number out of range, not bad text.
        int64_t probe = 0;
        if (std::is_unsigned<T>::value && text.size() > 1 && text[0] == '-' &&
            std::from_chars(text.data(), end, probe).ptr == end)
            throw OverflowException("Value was either too large or too small.");
        throw FormatException("Input string was not in a correct format.");
    }
    return value;
}
} // namespace

const std::string& ReadStringArgument(const MessageArguments& arguments, size_t index)
{
    const std::string* text = ArgumentAt(arguments, index);
    if (text == nullptr)
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    return *text;
}

int64_t ReadInt64Argument(const MessageArguments& arguments, size_t index)
{
    return ReadWideArgument<int64_t>(arguments, index);
}

uint64_t ReadUInt64Argument(const MessageArguments& arguments, size_t index)
{
    return ReadWideArgument<uint64_t>(arguments, index);
}
} // namespace kvinternal
