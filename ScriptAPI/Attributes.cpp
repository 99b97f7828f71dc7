#include "ScriptAPI/Attributes.h"
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingCoreClasses.h"

namespace OrvexEngine
{
namespace
{
constexpr const char kImage[] = "OrvexEngine.dll";
constexpr uint32_t kAttributeFlags = kTypeAttributePublic | kTypeAttributeSealed;

// Equal values of two objects: the same object, or boxes and strings of equal contents.
bool ObjectValuesEqual(ScriptingObject* a, ScriptingObject* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    const ScriptValue left = UnboxScriptValue(a);
    const ScriptValue right = UnboxScriptValue(b);
    if (left.GetKind() != right.GetKind())
        return false;
    switch (left.GetKind())
    {
    case ScriptValue::kBool: return left.AsBool() == right.AsBool();
    case ScriptValue::kInt32:
    case ScriptValue::kInt64: return left.AsInt64() == right.AsInt64();
    case ScriptValue::kFloat: return left.AsFloat() == right.AsFloat();
    case ScriptValue::kDouble: return left.AsDouble() == right.AsDouble();
    case ScriptValue::kChar: return left.AsChar() == right.AsChar();
    case ScriptValue::kString: return left.AsString() == right.AsString();
    case ScriptValue::kStruct:
        return left.GetStructClass() == right.GetStructClass() &&
               std::memcmp(left.GetStructData(), right.GetStructData(), left.GetStructClass()->GetValueSize()) == 0;
    default: return false;
    }
}

} // namespace

const char* TypeInferenceRuleName(OrvexEngineInternal::TypeInferenceRules rule)
{
    using OrvexEngineInternal::TypeInferenceRules;
    switch (rule)
    {
    case TypeInferenceRules::TypeReferencedByFirstArgument: return "TypeReferencedByFirstArgument";
    case TypeInferenceRules::TypeReferencedBySecondArgument: return "TypeReferencedBySecondArgument";
    case TypeInferenceRules::ArrayOfTypeReferencedByFirstArgument: return "ArrayOfTypeReferencedByFirstArgument";
    case TypeInferenceRules::TypeOfFirstArgument: return "TypeOfFirstArgument";
    }
    return nullptr;
}

ScriptingClass* SystemAttribute::StaticClass()
{
    return GetScriptingCoreClasses().attribute;
}

namespace Internal
{
DefaultValueAttribute::DefaultValueAttribute(const ScriptString& value) : DefaultValue(BoxScriptValue(ScriptValue(value)))
{
}

bool DefaultValueAttribute::Equals(const ScriptValue& obj) const
{
    const auto* other = dynamic_cast<const DefaultValueAttribute*>(obj.GetKind() == ScriptValue::kObject ? obj.AsObject() : nullptr);
    if (other == nullptr)
        return false;
    if (DefaultValue.Get() == nullptr)
        return other->get_Value().Get() == nullptr;
    return ObjectValuesEqual(DefaultValue.Get(), other->get_Value().Get());
}

int32_t DefaultValueAttribute::GetHashCode() const
{
    // Without a value, the object's own hash; a string value hashes by its text.
    if (DefaultValue.Get() == nullptr)
        return int32_t(std::hash<const void*>()(this));
    const ScriptValue value = UnboxScriptValue(DefaultValue.Get());
    if (value.GetKind() == ScriptValue::kString)
        return int32_t(std::hash<std::string_view>()(value.AsString().View()));
    return int32_t(std::hash<const void*>()(DefaultValue.Get()));
}
} // namespace Internal

ORVEX_SCRIPT_CLASS(RequireComponent, kImage, "OrvexEngine", "RequireComponent", SystemAttribute, kAttributeFlags)
{
    ORVEX_FIELD(m_Type0);
    ORVEX_FIELD(m_Type1);
    ORVEX_FIELD(m_Type2);
}

ORVEX_SCRIPT_CLASS(AddComponentMenu, kImage, "OrvexEngine", "AddComponentMenu", SystemAttribute, kAttributeFlags)
{
    ORVEX_PRIVATE_FIELD(m_AddComponentMenu);
    ORVEX_PRIVATE_FIELD(m_Ordering);
}

ORVEX_SCRIPT_CLASS(ContextMenu, kImage, "OrvexEngine", "ContextMenu", SystemAttribute, kAttributeFlags)
{
    ORVEX_PRIVATE_FIELD(m_ItemName);
}

#define ORVEX_PLAIN_ATTRIBUTE(T, namespaceName, name, Base, flags) \
    ORVEX_SCRIPT_CLASS(T, kImage, namespaceName, name, Base, flags) {}
ORVEX_PLAIN_ATTRIBUTE(ExecuteInEditMode, "OrvexEngine", "ExecuteInEditMode", SystemAttribute, kAttributeFlags)
ORVEX_PLAIN_ATTRIBUTE(HideInInspector, "OrvexEngine", "HideInInspector", SystemAttribute, kAttributeFlags)
ORVEX_PLAIN_ATTRIBUTE(SerializeField, "OrvexEngine", "SerializeField", SystemAttribute, kAttributeFlags)
ORVEX_PLAIN_ATTRIBUTE(SerializePrivateVariables, "OrvexEngine", "SerializePrivateVariables", SystemAttribute,
                      kAttributeFlags)
ORVEX_PLAIN_ATTRIBUTE(WritableAttribute, "OrvexEngine", "WritableAttribute", SystemAttribute, kAttributeFlags)
ORVEX_PLAIN_ATTRIBUTE(AssemblyIsEditorAssembly, "OrvexEngine", "AssemblyIsEditorAssembly", SystemAttribute,
                      kAttributeFlags)
ORVEX_PLAIN_ATTRIBUTE(WrapperlessIcall, "OrvexEngine", "WrapperlessIcall", SystemAttribute, kAttributeFlags)
ORVEX_PLAIN_ATTRIBUTE(PropertyAttribute, "OrvexEngine", "PropertyAttribute", SystemAttribute,
                      kTypeAttributePublic | kTypeAttributeAbstract)
ORVEX_PLAIN_ATTRIBUTE(DisallowMultipleComponent, "OrvexEngine", "DisallowMultipleComponent", SystemAttribute,
                      kAttributeFlags)
ORVEX_PLAIN_ATTRIBUTE(Internal::ExcludeFromDocsAttribute, "OrvexEngine.Internal", "ExcludeFromDocsAttribute",
                      SystemAttribute, kAttributeFlags)
#undef ORVEX_PLAIN_ATTRIBUTE

ORVEX_SCRIPT_CLASS(SpaceAttribute, kImage, "OrvexEngine", "SpaceAttribute", PropertyAttribute, kAttributeFlags)
{
    ORVEX_FIELD(height);
}

ORVEX_SCRIPT_CLASS(HeaderAttribute, kImage, "OrvexEngine", "HeaderAttribute", PropertyAttribute, kAttributeFlags)
{
    ORVEX_FIELD(header);
}

ORVEX_SCRIPT_CLASS(RangeAttribute, kImage, "OrvexEngine", "RangeAttribute", PropertyAttribute, kAttributeFlags)
{
    ORVEX_FIELD(min);
    ORVEX_FIELD(max);
}

ORVEX_SCRIPT_CLASS(MultilineAttribute, kImage, "OrvexEngine", "MultilineAttribute", PropertyAttribute, kAttributeFlags)
{
    ORVEX_FIELD(lines);
}

ORVEX_SCRIPT_CLASS(PELVANStructAlignmentAttribute, kImage, "OrvexEngine", "PELVANStructAlignmentAttribute",
                   SystemAttribute, kAttributeFlags)
{
    ORVEX_FIELD(Align);
}

ORVEX_SCRIPT_CLASS(Serialization::FormerlySerializedAsAttribute, kImage, "OrvexEngine.Serialization",
                   "FormerlySerializedAsAttribute", SystemAttribute, kAttributeFlags)
{
    ORVEX_PRIVATE_FIELD(m_oldName);
}

ORVEX_SCRIPT_CLASS(Internal::DefaultValueAttribute, kImage, "OrvexEngine.Internal", "DefaultValueAttribute",
                   SystemAttribute, kAttributeFlags)
{
    ORVEX_PRIVATE_FIELD(DefaultValue);
    ORVEX_METHOD(get_Value);
    ORVEX_METHOD(Equals);
    ORVEX_METHOD(GetHashCode);
}

void DefineAttributeClasses()
{
    RequireComponent::StaticClass();
    AddComponentMenu::StaticClass();
    ContextMenu::StaticClass();
    ExecuteInEditMode::StaticClass();
    HideInInspector::StaticClass();
    SerializeField::StaticClass();
    SerializePrivateVariables::StaticClass();
    WritableAttribute::StaticClass();
    AssemblyIsEditorAssembly::StaticClass();
    WrapperlessIcall::StaticClass();
    PropertyAttribute::StaticClass();
    DisallowMultipleComponent::StaticClass();
    Internal::ExcludeFromDocsAttribute::StaticClass();
    SpaceAttribute::StaticClass();
    HeaderAttribute::StaticClass();
    RangeAttribute::StaticClass();
    MultilineAttribute::StaticClass();
    PELVANStructAlignmentAttribute::StaticClass();
    Serialization::FormerlySerializedAsAttribute::StaticClass();
    Internal::DefaultValueAttribute::StaticClass();
    ScriptEnumClassOf<OrvexEngineInternal::TypeInferenceRules>();
    OrvexEngineInternal::TypeInferenceRuleAttribute::StaticClass();
}
} // namespace OrvexEngine

namespace OrvexEngineInternal
{
TypeInferenceRuleAttribute::TypeInferenceRuleAttribute(TypeInferenceRules rule)
    : _rule(OrvexEngine::TypeInferenceRuleName(rule) != nullptr ? ScriptString(OrvexEngine::TypeInferenceRuleName(rule))
                                                    : ScriptString(std::to_string(int32_t(rule))))
{
}

ORVEX_SCRIPT_CLASS(TypeInferenceRuleAttribute, "OrvexEngine.dll", "OrvexEngineInternal", "TypeInferenceRuleAttribute",
                   OrvexEngine::SystemAttribute, kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_PRIVATE_FIELD(_rule);
    ORVEX_METHOD(ToString);
}
} // namespace OrvexEngineInternal

ORVEX_SCRIPT_ENUM(OrvexEngineInternal::TypeInferenceRules, "OrvexEngine.dll", "OrvexEngineInternal", "TypeInferenceRules")
