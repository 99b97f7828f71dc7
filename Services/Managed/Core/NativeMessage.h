#pragma once
// One answer of the native half (or a managed answer posted the same way), as the queue
// holds it until the drain delivers it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvinternal
{
// Null entries are arguments for which no terminator came.
typedef std::optional<std::vector<std::optional<std::string>>> MessageArguments;
typedef std::optional<std::vector<uint8_t>> MessageData;

struct NativeMessage
{
    int32_t CallbackObject = 0;
    int32_t CallbackMethod = 0;
    std::string ModuleIdentifier;
    MessageArguments MessageArguments_;
    MessageData MessageData_;
};

// The arguments of a message made here: every entry present.
MessageArguments MakeArguments(std::initializer_list<std::string> arguments);
// Argument i's text; null when absent.
const std::string* ArgumentAt(const MessageArguments& arguments, size_t index);
} // namespace kvinternal
