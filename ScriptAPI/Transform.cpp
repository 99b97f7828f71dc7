#include "ScriptAPI/Transform.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
ORVEX_SCRIPT_CLASS(Transform, "OrvexEngine.dll", "OrvexEngine", "Transform", Component, kTypeAttributePublic) {}

void DefineTransformClasses()
{
    Transform::StaticClass();
}
} // namespace OrvexEngine
