#include "ScriptAPI/AttributeHelperEngine.h"
#include <vector>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingArray.h"
#include "ScriptAPI/Attributes.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/SystemType.h"

namespace OrvexEngine
{
namespace
{
// The class and its bases, nearest first, up to (not including) MonoBehaviour.
std::vector<ScriptingClass*> ClassesBelowMonoBehaviour(const Ref<ScriptingObject>& type)
{
    std::vector<ScriptingClass*> classes;
    ScriptingClass* monoBehaviour = MonoBehaviour::StaticClass();
    for (ScriptingClass* current = ClassOfType(type.Get()); current != nullptr && current != monoBehaviour;
         current = current->GetParent())
        classes.push_back(current);
    return classes;
}

// The class's own attributes of exactly that class.
std::vector<const ScriptingAttribute*> OwnAttributes(const ScriptingClass* klass, const ScriptingClass* attributeClass)
{
    std::vector<const ScriptingAttribute*> found;
    for (const ScriptingAttribute& attribute : klass->GetAttributes())
    {
        if (attribute.attributeClass == attributeClass)
            found.push_back(&attribute);
    }
    return found;
}

// A RequireComponent's three types, as its fields hold them (null where none was named).
void RequiredTypes(const ScriptingAttribute& attribute, Ref<ScriptingObject> (&types)[3])
{
    for (size_t i = 0; i < 3; ++i)
        types[i] = i < attribute.typeArguments.size() ? TypeOf(attribute.typeArguments[i]) : nullptr;
}

Ref<ScriptingObject> TypeArray(const std::vector<Ref<ScriptingObject>>& types)
{
    ScriptingClass* typeClass = TypeOf(ScriptingObject::StaticClass())->GetScriptingClass();
    Ref<ScriptingArray> array(ScriptingArray::Create(typeClass, int32_t(types.size())));
    for (size_t i = 0; i < types.size(); ++i)
        array->SetReference(int32_t(i), types[i].Get());
    return array;
}
} // namespace

Ref<ScriptingObject> AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(const Ref<ScriptingObject>& type)
{
    const std::vector<ScriptingClass*> classes = ClassesBelowMonoBehaviour(type);
    ScriptingClass* disallow = DisallowMultipleComponent::StaticClass();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
    {
        if (!OwnAttributes(*it, disallow).empty())
            return TypeOf(*it);
    }
    return nullptr;
}

Ref<ScriptingObject> AttributeHelperEngine::GetRequiredComponents(const Ref<ScriptingObject>& klass)
{
    if (klass.Get() == nullptr)
        return nullptr;
    ScriptingClass* require = RequireComponent::StaticClass();
    ScriptingClass* monoBehaviour = MonoBehaviour::StaticClass();
    std::vector<Ref<ScriptingObject>> list;
    bool any = false;
    for (ScriptingClass* current : ClassesBelowMonoBehaviour(klass))
    {
        const std::vector<const ScriptingAttribute*> attributes = OwnAttributes(current, require);
        for (const ScriptingAttribute* attribute : attributes)
        {
            Ref<ScriptingObject> types[3];
            RequiredTypes(*attribute, types);
            // One attribute on a class right below MonoBehaviour: its three fields as they are.
            if (!any && attributes.size() == 1 && current->GetParent() == monoBehaviour)
                return TypeArray({types[0], types[1], types[2]});
            any = true;
            for (const Ref<ScriptingObject>& type : types)
            {
                if (type.Get() != nullptr)
                    list.push_back(type);
            }
        }
    }
    return any ? TypeArray(list) : nullptr;
}

bool AttributeHelperEngine::CheckIsEditorScript(const Ref<ScriptingObject>& klass)
{
    ScriptingClass* executeInEditMode = ExecuteInEditMode::StaticClass();
    for (ScriptingClass* current : ClassesBelowMonoBehaviour(klass))
    {
        if (!OwnAttributes(current, executeInEditMode).empty())
            return true;
    }
    return false;
}

ORVEX_SCRIPT_CLASS(AttributeHelperEngine, "OrvexEngine.dll", "OrvexEngine", "AttributeHelperEngine", ScriptingObject,
                   kTypeAttributeSealed)
{
    ORVEX_METHOD(GetParentTypeDisallowingMultipleInclusion);
    ORVEX_METHOD(GetRequiredComponents);
    ORVEX_METHOD(CheckIsEditorScript);
}

void DefineAttributeHelperClasses()
{
    AttributeHelperEngine::StaticClass();
}
} // namespace OrvexEngine
