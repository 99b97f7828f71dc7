#include "ScriptAPI/Math/BoneWeight.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/ValueTypeSupport.h"
#include "ScriptAPI/Math/Vector4.h"

namespace OrvexEngine
{
static_assert(std::is_standard_layout_v<BoneWeight> && sizeof(BoneWeight) == 32, "BoneWeight is eight 32-bit fields");

namespace
{
bool SameIndices(const BoneWeight& lhs, const BoneWeight& rhs)
{
    return lhs.m_BoneIndex0 == rhs.m_BoneIndex0 && lhs.m_BoneIndex1 == rhs.m_BoneIndex1 &&
           lhs.m_BoneIndex2 == rhs.m_BoneIndex2 && lhs.m_BoneIndex3 == rhs.m_BoneIndex3;
}

Vector4 Weights(const BoneWeight& weight)
{
    return Vector4(weight.m_Weight0, weight.m_Weight1, weight.m_Weight2, weight.m_Weight3);
}
} // namespace

bool BoneWeight::Equals(const ScriptValue& other) const
{
    const BoneWeight* w = UnboxValueType<BoneWeight>(other);
    return w != nullptr && SameIndices(*this, *w) && Weights(*this).Equals(ScriptTypeTraits<Vector4>::ToValue(Weights(*w)));
}

int32_t BoneWeight::GetHashCode() const
{
    return m_BoneIndex0 ^ (m_BoneIndex1 << 2) ^ (m_BoneIndex2 >> 2) ^ (m_BoneIndex3 >> 1) ^ (FloatBitsHash(m_Weight0) << 5) ^
           (FloatBitsHash(m_Weight1) << 4) ^ (FloatBitsHash(m_Weight2) >> 4) ^ (FloatBitsHash(m_Weight3) >> 3);
}

bool operator==(const BoneWeight& lhs, const BoneWeight& rhs)
{
    return SameIndices(lhs, rhs) && Weights(lhs) == Weights(rhs);
}

bool operator!=(const BoneWeight& lhs, const BoneWeight& rhs)
{
    return !(lhs == rhs);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::BoneWeight, "OrvexEngine.dll", "OrvexEngine", "BoneWeight")
{
    ORVEX_FIELD(m_Weight0);
    ORVEX_FIELD(m_Weight1);
    ORVEX_FIELD(m_Weight2);
    ORVEX_FIELD(m_Weight3);
    ORVEX_FIELD(m_BoneIndex0);
    ORVEX_FIELD(m_BoneIndex1);
    ORVEX_FIELD(m_BoneIndex2);
    ORVEX_FIELD(m_BoneIndex3);
}
