#pragma once
// What the scripting host asks of a script class's attributes when components are added:
// the components it requires, the class that allows only one of it per game object, and
// whether it runs in edit mode. Each class is asked for its own attributes only.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
class AttributeHelperEngine final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(AttributeHelperEngine)
public:
    // The class nearest to MonoBehaviour, among the type and its bases below it, that
    // carries DisallowMultipleComponent; null when none does.
    static Ref<ScriptingObject> GetParentTypeDisallowingMultipleInclusion(const Ref<ScriptingObject>& type);
    // The types the RequireComponent attributes of the class and its bases name (a Type[]);
    // null when none has one.
    static Ref<ScriptingObject> GetRequiredComponents(const Ref<ScriptingObject>& klass);
    // True when the class or a base below MonoBehaviour carries ExecuteInEditMode.
    static bool CheckIsEditorScript(const Ref<ScriptingObject>& klass);
};

void DefineAttributeHelperClasses();
} // namespace OrvexEngine
