#pragma once
// The class library's stack of objects, under the name the GUI layout uses for its groups.
#include <cstdint>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
class GenericStack : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(GenericStack)
public:
    int32_t get_Count() const { return int32_t(m_Items.size()); }
    void Push(const Ref<ScriptingObject>& item);
    // Both raise InvalidOperationException "Stack empty." on an empty stack.
    Ref<ScriptingObject> Pop();
    Ref<ScriptingObject> Peek() const;
    void Clear();

protected:
    void VisitOtherReferences(ScriptingReferenceVisitor& visitor) const override;

private:
    std::vector<Ref<ScriptingObject>> m_Items;
};

void DefineGenericStackClasses();
} // namespace OrvexEngine
