#include "Runtime/Core/BaseClasses/NamedObject.h"
#include <cstring>

IMPLEMENT_CLASS(NamedObject)

NamedObject::NamedObject(MemoryLabel label) : EditorExtension(label) {}

NamedObject::~NamedObject()
{
    m_Name.release();
}

const char* NamedObject::GetName() const
{
    return m_Name.c_str();
}

void NamedObject::SetName(const char* name)
{
    if (name == nullptr)
        name = "";
    const char* current = m_Name.c_str();
    if (current != nullptr && std::strcmp(current, name) == 0)
        return;
    m_Name.assignText(name, GetMemoryLabel());
}
