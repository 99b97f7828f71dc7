#pragma once
// The attributes that mark script classes and fields for the engine and the editor. A class
// carries them through its registration (ORVEX_ATTRIBUTE); the engine asks for them by class.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

namespace OrvexEngine
{
// System.Attribute of the class library, as the C++ parent of the attributes below.
class SystemAttribute : public ScriptingObject
{
public:
    static ScriptingClass* StaticClass();

protected:
    ScriptingClass* DeclaredClass() const override { return StaticClass(); }
};

class RequireComponent : public SystemAttribute
{
    ORVEX_SCRIPT_CLASS_BODY(RequireComponent)
public:
    RequireComponent() = default;
    explicit RequireComponent(const Ref<ScriptingObject>& requiredComponent) : m_Type0(requiredComponent) {}
    RequireComponent(const Ref<ScriptingObject>& requiredComponent, const Ref<ScriptingObject>& requiredComponent2)
        : m_Type0(requiredComponent), m_Type1(requiredComponent2)
    {
    }

    Ref<ScriptingObject> m_Type0;
    Ref<ScriptingObject> m_Type1;
    Ref<ScriptingObject> m_Type2;
};

class AddComponentMenu : public SystemAttribute
{
    ORVEX_SCRIPT_CLASS_BODY(AddComponentMenu)
public:
    AddComponentMenu() = default;
    explicit AddComponentMenu(const ScriptString& menuName) : m_AddComponentMenu(menuName) {}

    ScriptString m_AddComponentMenu;
    int32_t m_Ordering = 0;
};

class ContextMenu : public SystemAttribute
{
    ORVEX_SCRIPT_CLASS_BODY(ContextMenu)
public:
    ContextMenu() = default;
    explicit ContextMenu(const ScriptString& name) : m_ItemName(name) {}

    ScriptString m_ItemName;
};

#define ORVEX_DECLARE_PLAIN_ATTRIBUTE(Name, Base)                                                           \
    class Name : public Base                                                                                 \
    {                                                                                                        \
        ORVEX_SCRIPT_CLASS_BODY(Name)                                                                        \
    };
ORVEX_DECLARE_PLAIN_ATTRIBUTE(ExecuteInEditMode, SystemAttribute)
ORVEX_DECLARE_PLAIN_ATTRIBUTE(HideInInspector, SystemAttribute)
ORVEX_DECLARE_PLAIN_ATTRIBUTE(SerializeField, SystemAttribute)
ORVEX_DECLARE_PLAIN_ATTRIBUTE(SerializePrivateVariables, SystemAttribute)
ORVEX_DECLARE_PLAIN_ATTRIBUTE(WritableAttribute, SystemAttribute)
ORVEX_DECLARE_PLAIN_ATTRIBUTE(AssemblyIsEditorAssembly, SystemAttribute)
ORVEX_DECLARE_PLAIN_ATTRIBUTE(WrapperlessIcall, SystemAttribute)
ORVEX_DECLARE_PLAIN_ATTRIBUTE(PropertyAttribute, SystemAttribute)

// In a class's registration block: a private field that scenes store, as SerializeField marks it.
#define ORVEX_STORED_PRIVATE_FIELD(name)                                                                     \
    ORVEX_PRIVATE_FIELD(name);                                                                               \
    builder.GetClass()->GetFields().back()->AddAttribute(OrvexEngine::SerializeField::StaticClass())
ORVEX_DECLARE_PLAIN_ATTRIBUTE(DisallowMultipleComponent, SystemAttribute)
#undef ORVEX_DECLARE_PLAIN_ATTRIBUTE

class SpaceAttribute : public PropertyAttribute
{
    ORVEX_SCRIPT_CLASS_BODY(SpaceAttribute)
public:
    SpaceAttribute() = default;
    explicit SpaceAttribute(float inHeight) : height(inHeight) {}
    float height = 0.0f;
};

class HeaderAttribute : public PropertyAttribute
{
    ORVEX_SCRIPT_CLASS_BODY(HeaderAttribute)
public:
    HeaderAttribute() = default;
    explicit HeaderAttribute(const ScriptString& inHeader) : header(inHeader) {}
    ScriptString header;
};

class RangeAttribute : public PropertyAttribute
{
    ORVEX_SCRIPT_CLASS_BODY(RangeAttribute)
public:
    RangeAttribute() = default;
    RangeAttribute(float inMin, float inMax) : min(inMin), max(inMax) {}
    float min = 0.0f;
    float max = 0.0f;
};

class MultilineAttribute : public PropertyAttribute
{
    ORVEX_SCRIPT_CLASS_BODY(MultilineAttribute)
public:
    MultilineAttribute() = default;
    explicit MultilineAttribute(int32_t inLines) : lines(inLines) {}
    int32_t lines = 0;
};

class PELVANStructAlignmentAttribute : public SystemAttribute
{
    ORVEX_SCRIPT_CLASS_BODY(PELVANStructAlignmentAttribute)
public:
    int32_t Align = 1;
};

namespace Serialization
{
// The name a field was stored under before it was renamed.
class FormerlySerializedAsAttribute : public SystemAttribute
{
    ORVEX_SCRIPT_CLASS_BODY(FormerlySerializedAsAttribute)
public:
    FormerlySerializedAsAttribute() = default;
    explicit FormerlySerializedAsAttribute(const ScriptString& oldName) : m_oldName(oldName) {}
    ScriptString m_oldName;
};
} // namespace Serialization

namespace Internal
{
class ExcludeFromDocsAttribute : public SystemAttribute
{
    ORVEX_SCRIPT_CLASS_BODY(ExcludeFromDocsAttribute)
};

class DefaultValueAttribute : public SystemAttribute
{
    ORVEX_SCRIPT_CLASS_BODY(DefaultValueAttribute)
public:
    DefaultValueAttribute() = default;
    explicit DefaultValueAttribute(const ScriptString& value);

    Ref<ScriptingObject> get_Value() const { return DefaultValue; }
    // False unless obj is a DefaultValueAttribute with an equal value (null equals null).
    bool Equals(const ScriptValue& obj) const;
    int32_t GetHashCode() const;

    Ref<ScriptingObject> DefaultValue;
};
} // namespace Internal

void DefineAttributeClasses();
} // namespace OrvexEngine

namespace OrvexEngineInternal
{
enum class TypeInferenceRules : int32_t;
}

namespace OrvexEngine
{
// The enumeration's text form of the rule; null for a value it does not name.
const char* TypeInferenceRuleName(OrvexEngineInternal::TypeInferenceRules rule);
} // namespace OrvexEngine

namespace OrvexEngineInternal
{
enum class TypeInferenceRules : int32_t
{
    TypeReferencedByFirstArgument = 0,
    TypeReferencedBySecondArgument = 1,
    ArrayOfTypeReferencedByFirstArgument = 2,
    TypeOfFirstArgument = 3,
};

class TypeInferenceRuleAttribute : public OrvexEngine::SystemAttribute
{
    ORVEX_SCRIPT_CLASS_BODY(TypeInferenceRuleAttribute)
public:
    TypeInferenceRuleAttribute() = default;
    // Stores the rule's name.
    explicit TypeInferenceRuleAttribute(TypeInferenceRules rule);
    explicit TypeInferenceRuleAttribute(const ScriptString& rule) : _rule(rule) {}
    ScriptString ToString() const { return _rule; }

    ScriptString _rule;
};
} // namespace OrvexEngineInternal

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngineInternal::TypeInferenceRules)
