#include "ScriptAPI/Events.h"
#include <cstddef>
#include <vector>
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"

namespace OrvexEngine
{
namespace Events
{
namespace
{
std::string FullNameOf(const ScriptingClass* klass)
{
    char name[512];
    FormatScriptClassFullName(klass, name, sizeof(name));
    return name;
}

} // namespace

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsWordCharacter(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Removes every match of prefix followed by body, left to right, as a regular-expression
// replace with an empty replacement would. bodyEnd(start) is where the body matched from
// start ends, or npos when it does not match there.
template <class BodyEnd> std::string RemoveMatches(std::string_view text, std::string_view prefix, BodyEnd bodyEnd)
{
    std::string out;
    size_t i = 0;
    while (i < text.size())
    {
        if (text.compare(i, prefix.size(), prefix) == 0)
        {
            const size_t end = bodyEnd(i + prefix.size());
            if (end != std::string_view::npos)
            {
                i = end;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// "\d+.\d+.\d+.\d+" with the greedy, backtracking choice of a regular expression, found
// for every start at once from the right, so a long run of digits costs linear time.
class VersionBody
{
public:
    explicit VersionBody(std::string_view text) : m_Ends(kStates + 1, std::vector<size_t>(text.size() + 2, kNone))
    {
        const size_t n = text.size();
        for (size_t p = 0; p <= n; ++p)
            m_Ends[kStates][p] = p;
        for (int state = kStates - 1; state >= 0; --state)
        {
            for (size_t p = n + 1; p-- > 0;)
            {
                size_t end = kNone;
                if (p < n && state % 2 == 0 && IsDigit(text[p]))
                {
                    // One digit, then as many more as still let the rest match.
                    end = m_Ends[size_t(state)][p + 1];
                    if (end == kNone)
                        end = m_Ends[size_t(state) + 1][p + 1];
                }
                else if (p < n && state % 2 == 1 && text[p] != '\n' && text[p] != '\r')
                    end = m_Ends[size_t(state) + 1][p + 1];
                m_Ends[size_t(state)][p] = end;
            }
        }
    }
    size_t operator()(size_t start) const { return m_Ends[0][start]; }

private:
    static constexpr int kStates = 7;
    static constexpr size_t kNone = std::string_view::npos;
    std::vector<std::vector<size_t>> m_Ends;
};

size_t WordEnd(std::string_view text, size_t start)
{
    size_t end = start;
    while (end < text.size() && IsWordCharacter(text[end]))
        ++end;
    return end > start ? end : std::string_view::npos;
}
} // namespace

std::string TidiedAssemblyTypeName(std::string_view name)
{
    std::string tidy(name);
    if (name.find(", Version=") != std::string_view::npos)
    {
        const VersionBody version(name);
        tidy = RemoveMatches(name, ", Version=", [&](size_t start) { return version(start); });
    }
    tidy = RemoveMatches(tidy, ", Culture=", [&](size_t start) { return WordEnd(tidy, start); });
    const std::string withoutCulture = tidy;
    return RemoveMatches(withoutCulture, ", PublicKeyToken=",
                         [&](size_t start) { return WordEnd(withoutCulture, start); });
}

ScriptString AssemblyQualifiedNameOf(const ScriptingClass* klass)
{
    std::string assembly = klass->GetImage() != nullptr ? klass->GetImage()->GetName() : "";
    const std::string extension = ".dll";
    if (assembly.size() >= extension.size() && assembly.compare(assembly.size() - extension.size(), extension.size(), extension) == 0)
        assembly.resize(assembly.size() - extension.size());
    return ScriptString(FullNameOf(klass) + ", " + assembly);
}

void ArgumentCache::TidyAssemblyTypeName()
{
    if (m_ObjectArgumentAssemblyTypeName.IsNullOrEmpty())
        return;
    m_ObjectArgumentAssemblyTypeName = ScriptString(TidiedAssemblyTypeName(m_ObjectArgumentAssemblyTypeName.View()));
}

void ArgumentCache::OnBeforeSerialize()
{
    TidyAssemblyTypeName();
}

void ArgumentCache::OnAfterDeserialize()
{
    TidyAssemblyTypeName();
}

PersistentCall::PersistentCall() : m_Arguments(NewScriptObject<ArgumentCache>()) {}

PersistentCallGroup::PersistentCallGroup() : m_Calls(ScriptList<Ref<PersistentCall>>::New()) {}

InvokableCallList::InvokableCallList()
    : m_PersistentCalls(ScriptList<Ref<ScriptingObject>>::New()), m_RuntimeCalls(ScriptList<Ref<ScriptingObject>>::New()),
      m_ExecutingCalls(ScriptList<Ref<ScriptingObject>>::New())
{
}

void InvokableCallList::ClearPersistent()
{
    m_PersistentCalls.GetObject()->Clear();
}

OrvexEventBase::OrvexEventBase()
    : m_Calls(NewScriptObject<InvokableCallList>()), m_PersistentCalls(NewScriptObject<PersistentCallGroup>())
{
}

void OrvexEventBase::OnBeforeSerialize()
{
    if (m_TypeName.IsNull())
        m_TypeName = AssemblyQualifiedNameOf(GetScriptingClass());
}

void OrvexEventBase::OnAfterDeserialize()
{
    DirtyPersistentCalls();
    m_TypeName = AssemblyQualifiedNameOf(GetScriptingClass());
}

void OrvexEventBase::DirtyPersistentCalls()
{
    m_Calls->ClearPersistent();
    m_CallsDirty = true;
}

ScriptString OrvexEventBase::ToString() const
{
    const std::string name = FullNameOf(GetScriptingClass());
    return ScriptString(name + " " + name);
}

OrvexEventWithArguments::OrvexEventWithArguments(int32_t argumentCount)
    : m_InvokeArray(ScriptArray<Ref<ScriptingObject>>::New(argumentCount))
{
}

ORVEX_SCRIPT_CLASS(ArgumentCache, "OrvexEngine.dll", "OrvexEngine.Events", "ArgumentCache", ScriptingObject,
                   kTypeAttributeSerializable)
{
    builder.Interface(ISerializationCallbackReceiver::StaticClass());
    ORVEX_PRIVATE_FIELD(m_ObjectArgumentAssemblyTypeName);
    ORVEX_METHOD(TidyAssemblyTypeName);
    ORVEX_METHOD(OnBeforeSerialize);
    ORVEX_METHOD(OnAfterDeserialize);
}

ORVEX_SCRIPT_CLASS(PersistentCall, "OrvexEngine.dll", "OrvexEngine.Events", "PersistentCall", ScriptingObject,
                   kTypeAttributeSerializable)
{
    ORVEX_PRIVATE_FIELD(m_Arguments);
    ORVEX_PRIVATE_FIELD(m_CallState);
}

ORVEX_SCRIPT_CLASS(PersistentCallGroup, "OrvexEngine.dll", "OrvexEngine.Events", "PersistentCallGroup", ScriptingObject,
                   kTypeAttributeSerializable)
{
    ORVEX_PRIVATE_FIELD(m_Calls);
}

ORVEX_SCRIPT_CLASS(InvokableCallList, "OrvexEngine.dll", "OrvexEngine.Events", "InvokableCallList", ScriptingObject, 0)
{
    ORVEX_PRIVATE_FIELD(m_PersistentCalls);
    ORVEX_PRIVATE_FIELD(m_RuntimeCalls);
    ORVEX_PRIVATE_FIELD(m_ExecutingCalls);
    ORVEX_METHOD(ClearPersistent);
}

ORVEX_SCRIPT_CLASS(OrvexEventBase, "OrvexEngine.dll", "OrvexEngine.Events", "OrvexEventBase", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable)
{
    builder.Interface(ISerializationCallbackReceiver::StaticClass());
    ORVEX_PRIVATE_FIELD(m_Calls);
    ORVEX_PRIVATE_FIELD(m_PersistentCalls);
    ORVEX_PRIVATE_FIELD(m_TypeName);
    ORVEX_PRIVATE_FIELD(m_CallsDirty);
    ORVEX_METHOD(OnBeforeSerialize);
    ORVEX_METHOD(OnAfterDeserialize);
    ORVEX_METHOD(ToString);
}

#define ORVEX_EVENT_CLASS(T, name)                                                                           \
    ORVEX_SCRIPT_CLASS(T, "OrvexEngine.dll", "OrvexEngine.Events", name, OrvexEventBase,                     \
                       kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable)           \
    {                                                                                                        \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")              \
        builder.Field("m_InvokeArray", static_cast<ScriptArray<Ref<ScriptingObject>> T::*>(&T::m_InvokeArray), \
                      offsetof(T, m_InvokeArray), kFieldAttributePrivate);                                   \
        _Pragma("GCC diagnostic pop")                                                                        \
    }
ORVEX_EVENT_CLASS(OrvexEvent0, "OrvexEvent")
ORVEX_EVENT_CLASS(OrvexEvent1, "OrvexEvent`1")
ORVEX_EVENT_CLASS(OrvexEvent2, "OrvexEvent`2")
ORVEX_EVENT_CLASS(OrvexEvent3, "OrvexEvent`3")
ORVEX_EVENT_CLASS(OrvexEvent4, "OrvexEvent`4")
#undef ORVEX_EVENT_CLASS

void DefineEventClasses()
{
    ScriptEnumClassOf<OrvexEventCallState>();
    ArgumentCache::StaticClass();
    PersistentCall::StaticClass();
    PersistentCallGroup::StaticClass();
    InvokableCallList::StaticClass();
    OrvexEventBase::StaticClass();
    OrvexEvent0::StaticClass();
    OrvexEvent1::StaticClass();
    OrvexEvent2::StaticClass();
    OrvexEvent3::StaticClass();
    OrvexEvent4::StaticClass();
}
} // namespace Events
} // namespace OrvexEngine

ORVEX_SCRIPT_ENUM(OrvexEngine::Events::OrvexEventCallState, "OrvexEngine.dll", "OrvexEngine.Events", "OrvexEventCallState")
