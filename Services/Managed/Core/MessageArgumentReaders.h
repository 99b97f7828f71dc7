#pragma once
// Reading a native message's arguments as the managed managers do: a missing argument raises
// the index-out-of-range error, text that is no 32-bit decimal the format error, before any
// delegate hears of the message.
#include <cstdint>
#include "Services/Managed/Core/NativeMessage.h"

namespace kvinternal
{
int32_t ReadInt32Argument(const MessageArguments& arguments, size_t index);
// The wider readers tell a number too large for the width (the overflow error) from text
// that is no number (the format error).
int64_t ReadInt64Argument(const MessageArguments& arguments, size_t index);
uint64_t ReadUInt64Argument(const MessageArguments& arguments, size_t index);
// The text of argument index; the index-out-of-range error when absent.
const std::string& ReadStringArgument(const MessageArguments& arguments, size_t index);
} // namespace kvinternal
