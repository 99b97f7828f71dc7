#include "Runtime/Core/Misc/GUIEvent.h"
#include <cstring>
#include <new>

namespace
{
char* CopyCommandName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const size_t length = std::strlen(name);
    // A failed allocation is reported by the memory manager; the event then has no name.
    char* copy = new (std::nothrow) char[length + 1];
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, name, length + 1);
    return copy;
}

void CopyPlainFields(GUIEvent& target, const GUIEvent& source)
{
    target.type = source.type;
    target.mousePosition = source.mousePosition;
    target.delta = source.delta;
    target.button = source.button;
    target.modifiers = source.modifiers;
    target.pressure = source.pressure;
    target.clickCount = source.clickCount;
    target.character = source.character;
    target.keyCode = source.keyCode;
}
} // namespace

GUIEvent::GUIEvent()
    : type(Ignore), mousePosition(0.0f, 0.0f), delta(0.0f, 0.0f), button(0), modifiers(0), pressure(0.0f),
      clickCount(0), character(0), keyCode(0), commandName(nullptr)
{
}

GUIEvent::GUIEvent(const GUIEvent& source) : commandName(nullptr)
{
    CopyPlainFields(*this, source);
    commandName = CopyCommandName(source.commandName);
}

GUIEvent& GUIEvent::operator=(const GUIEvent& source)
{
    CopyFrom(source);
    return *this;
}

GUIEvent::~GUIEvent()
{
    delete[] commandName;
}

void GUIEvent::CopyFrom(const GUIEvent& source)
{
    // The copy is made before the old name goes, so an event assigned to itself keeps it.
    char* name = CopyCommandName(source.commandName);
    CopyPlainFields(*this, source);
    delete[] commandName;
    commandName = name;
}
