#include "ScriptAPI/Math/Keyframe.h"
#include <type_traits>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

static_assert(std::is_standard_layout_v<OrvexEngine::Keyframe> && sizeof(OrvexEngine::Keyframe) == 16,
              "curves take Keyframe as four floats");

ORVEX_SCRIPT_STRUCT(OrvexEngine::Keyframe, "OrvexEngine.dll", "OrvexEngine", "Keyframe")
{
    ORVEX_FIELD(m_Time);
    ORVEX_FIELD(m_Value);
    ORVEX_FIELD(m_InTangent);
    ORVEX_FIELD(m_OutTangent);
}
