#include "Services/Managed/Core/NativeMessage.h"

namespace kvinternal
{
MessageArguments MakeArguments(std::initializer_list<std::string> arguments)
{
    std::vector<std::optional<std::string>> list;
    for (const std::string& argument : arguments)
        list.emplace_back(argument);
    return list;
}

const std::string* ArgumentAt(const MessageArguments& arguments, size_t index)
{
    if (!arguments || index >= arguments->size() || !(*arguments)[index])
        return nullptr;
    return &*(*arguments)[index];
}
} // namespace kvinternal
