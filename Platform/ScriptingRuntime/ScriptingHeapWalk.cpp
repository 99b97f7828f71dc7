#include "Platform/ScriptingRuntime/ScriptingHeapWalk.h"
#include <unordered_set>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingCoreClasses.h"
#include "Platform/ScriptingRuntime/ScriptingField.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"

struct ScriptingHeapWalk::State final : ScriptingReferenceVisitor
{
    std::unordered_set<const ScriptingObject*> seen;
    std::vector<ScriptingObject*> pending;
    void Visit(ScriptingObject* object) override
    {
        if (object != nullptr && seen.insert(object).second)
            pending.push_back(object);
    }
};

ScriptingHeapWalk::ScriptingHeapWalk(ScriptingClass* rootClass, size_t maxCount, ScriptingHeapWalkCallback callback,
                                     void* userData)
    : m_State(new State), m_RootClass(rootClass), m_MaxCount(maxCount), m_Reported(0), m_Callback(callback),
      m_UserData(userData)
{
}

ScriptingHeapWalk::~ScriptingHeapWalk()
{
    delete m_State;
}

void ScriptingHeapWalk::WalkFrom(ScriptingObject* root)
{
    m_State->Visit(root);
    // Iterative, so long chains of objects cannot exhaust the stack.
    while (!m_State->pending.empty())
    {
        ScriptingObject* object = m_State->pending.back();
        m_State->pending.pop_back();
        const ScriptingClass* klass = object->GetScriptingClass();
        const bool wanted = m_RootClass != nullptr ? klass->IsSubclassOf(m_RootClass)
                                                   : klass->IsEngineObjectClass() && object->IsAlive();
        if (m_Reported < m_MaxCount && wanted)
        {
            ++m_Reported;
            if (m_Callback != nullptr)
                m_Callback(object, m_UserData);
        }
        object->VisitReferences(*m_State);
    }
}

void ScriptingHeapWalk::WalkStaticFields()
{
    for (size_t imageIndex = 0; imageIndex < GetScriptingImageCount(); ++imageIndex)
    {
        ScriptingImage* image = GetScriptingImage(imageIndex);
        for (size_t classIndex = 0; classIndex < image->GetClassCount(); ++classIndex)
        {
            for (const ScriptingField* field : image->GetClass(classIndex)->GetFields())
            {
                if (!field->IsStatic() || field->GetStaticAddress() == nullptr)
                    continue;
                VisitScriptValueReferences(field->GetType(), field->GetStaticAddress(), *m_State);
                WalkFrom(nullptr);
            }
        }
    }
}
