#include "tests/Platform/ScriptingRuntime/LayerTestClasses.h"
#include "Platform/ScriptingRuntime/ScriptCallStack.h"
#include "Platform/ScriptingRuntime/ScriptDirectCall.h"
#include "Platform/ScriptingRuntime/ScriptInvocation.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace LayerTests
{
const char* const kImage = "LayerTests.dll";
int EngineThing::destroyed = 0;
Ref<ScriptingObject> Derived::shared;

void Caller::Outer()
{
    if (Ref<Exception> thrown = InvokeScriptMethodDirect(*StaticClass()->FindMethod("Inner", 0), this); thrown.Get())
        thrown->Throw();
}

void Caller::Inner()
{
    trace.resize(FormatScriptStackTrace(nullptr, 0));
    FormatScriptStackTrace(trace.data(), trace.size() + 1);
}
} // namespace LayerTests

using namespace LayerTests;

ORVEX_SCRIPT_STRUCT(LayerTests::Point, kImage, "LayerTests", "Point")
{
    ORVEX_FIELD(x);
    ORVEX_FIELD(y);
    ORVEX_FIELD(label);
}

ORVEX_SCRIPT_ENUM(LayerTests::Mood, kImage, "LayerTests", "Mood")

ORVEX_SCRIPT_CLASS(LayerTests::Marker, kImage, "LayerTests", "Marker", ScriptingObject, kTypeAttributePublic) {}

ORVEX_SCRIPT_CLASS(LayerTests::IGreeter, kImage, "LayerTests", "IGreeter", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeInterface | kTypeAttributeAbstract)
{
}

ORVEX_SCRIPT_CLASS(LayerTests::Base, kImage, "LayerTests", "Base", ScriptingObject, kTypeAttributePublic)
{
    ORVEX_METHOD(Greet);
    ORVEX_METHOD(OnlyInBase);
    ORVEX_METHOD(Twice);
    ORVEX_METHOD_OVERLOAD(Add, void (Base::*)(int32_t, int32_t));
    ORVEX_METHOD_OVERLOAD(Add, void (Base::*)(int32_t));
    ORVEX_METHOD_OVERLOAD(Add, void (Base::*)());
    ORVEX_METHOD(Scale);
    ORVEX_METHOD(Move);
    ORVEX_METHOD(Feel);
    ORVEX_METHOD(Explode);
    ORVEX_FIELD(count);
    ORVEX_PRIVATE_FIELD(title);
    ORVEX_FIELD(next);
    ORVEX_ATTRIBUTE(Marker);
}

ORVEX_SCRIPT_CLASS(LayerTests::Derived, kImage, "LayerTests", "Derived", Base, kTypeAttributePublic)
{
    builder.Interface(IGreeter::StaticClass());
    ORVEX_METHOD(Greet);
    ORVEX_FIELD(speed);
    ORVEX_FIELD(values);
    ORVEX_STATIC_FIELD(shared);
}

ORVEX_SCRIPT_CLASS_KINDS(LayerTests::EngineThing, kImage, "LayerTests", "EngineThing", ScriptingObject,
                         kTypeAttributePublic, kClassKindEngineObject)
{
}

ORVEX_SCRIPT_CLASS(LayerTests::Caller, kImage, "LayerTests", "Caller", ScriptingObject, kTypeAttributePublic)
{
    ORVEX_METHOD(Outer);
    ORVEX_METHOD(Inner);
    ORVEX_METHOD(Fail);
    ORVEX_METHOD(Value);
    ORVEX_METHOD(Static);
    ORVEX_METHOD(Take);
}

ORVEX_SCRIPT_CLASS(LayerTests::Audio, kImage, "LayerTests", "Audio", ScriptingObject, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(Game::Audio, kGameImageName, "", "Audio", ScriptingObject, kTypeAttributePublic) {}
