#include "Runtime/Scripting/Bindings/GradientNatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Runtime/Core/Math/Gradient.h"
#include "ScriptAPI/Rendering/Gradient.h"

namespace
{
void GradientInit(OrvexEngine::Gradient* self)
{
    if (self == nullptr)
        return;
    self->m_Ptr = new ::Gradient();
}

void GradientCleanup(OrvexEngine::Gradient* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    // Cleared first: a second clean-up (Dispose, then destruction) must not free it again.
    ::Gradient* gradient = static_cast<::Gradient*>(self->m_Ptr);
    self->m_Ptr = nullptr;
    delete gradient;
}
} // namespace

void RegisterGradientNatives()
{
    RegisterInternalCall("OrvexEngine.Gradient::Init", &GradientInit);
    RegisterInternalCall("OrvexEngine.Gradient::Cleanup", &GradientCleanup);
}
