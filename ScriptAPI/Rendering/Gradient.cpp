#include "ScriptAPI/Rendering/Gradient.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<void(Gradient*)> gInit("OrvexEngine.Gradient::Init()");
InternalCallBinding<void(Gradient*)> gCleanup("OrvexEngine.Gradient::Cleanup()");
} // namespace

Gradient::Gradient()
{
    Init();
}

Gradient::~Gradient()
{
    // A destructor must not throw: what the clean-up raises ends here, as a finaliser's does.
    try
    {
        Cleanup();
    }
    catch (...)
    {
    }
}

void Gradient::Init()
{
    gInit(this);
}

void Gradient::Cleanup()
{
    gCleanup(this);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::GradientColorKey, "OrvexEngine.dll", "OrvexEngine", "GradientColorKey")
{
    ORVEX_FIELD(color);
    ORVEX_FIELD(time);
}

ORVEX_SCRIPT_STRUCT(OrvexEngine::GradientAlphaKey, "OrvexEngine.dll", "OrvexEngine", "GradientAlphaKey")
{
    ORVEX_FIELD(alpha);
    ORVEX_FIELD(time);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::Gradient, "OrvexEngine.dll", "OrvexEngine", "Gradient", ScriptingObject,
                   kTypeAttributePublic)
{
}
