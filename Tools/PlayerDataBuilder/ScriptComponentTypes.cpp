#include "Tools/PlayerDataBuilder/ScriptComponentTypes.h"
#include "Runtime/Mono/MonoBehaviour.h"

int32_t ScriptComponentTypes::TypeIDOf(Object& object)
{
    constexpr int32_t kClassType = 0x7FFFFFFF;
    if (object.GetClassID() != ClassID(MonoBehaviour))
        return kClassType;
    ManagedClass klass = static_cast<MonoBehaviour&>(object).GetManagedClass();
    if (klass == nullptr)
        return kClassType;
    auto found = m_IDs.find(klass);
    if (found == m_IDs.end())
        found = m_IDs.emplace(klass, -int32_t(m_IDs.size()) - 1).first;
    return found->second;
}
