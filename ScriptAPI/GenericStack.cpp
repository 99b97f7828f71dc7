#include "ScriptAPI/GenericStack.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
void GenericStack::Push(const Ref<ScriptingObject>& item)
{
    m_Items.push_back(item);
}

Ref<ScriptingObject> GenericStack::Pop()
{
    Ref<ScriptingObject> top = Peek();
    m_Items.pop_back();
    return top;
}

Ref<ScriptingObject> GenericStack::Peek() const
{
    if (m_Items.empty())
        throw InvalidOperationException("Stack empty.");
    return m_Items.back();
}

void GenericStack::Clear()
{
    m_Items.clear();
}

void GenericStack::VisitOtherReferences(ScriptingReferenceVisitor& visitor) const
{
    for (const Ref<ScriptingObject>& item : m_Items)
    {
        if (item.Get() != nullptr)
            visitor.Visit(item.Get());
    }
}

ORVEX_SCRIPT_CLASS(GenericStack, "OrvexEngine.dll", "OrvexEngine", "GenericStack", ScriptingObject,
                   kTypeAttributeSealed)
{
    ORVEX_METHOD(get_Count);
    ORVEX_METHOD(Push);
    ORVEX_METHOD(Pop);
    ORVEX_METHOD(Peek);
    ORVEX_METHOD(Clear);
}

void DefineGenericStackClasses()
{
    GenericStack::StaticClass();
}
} // namespace OrvexEngine
