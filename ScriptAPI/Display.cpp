#include "ScriptAPI/Display.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_DISPLAY_CALL(name) "OrvexEngine.Display::" name

InternalCallBinding<void(intptr_t, int32_t*, int32_t*)> gGetSystemExt(
    ORVEX_DISPLAY_CALL("GetSystemExtImpl(System.IntPtr,System.Int32&,System.Int32&)"));
InternalCallBinding<void(intptr_t, int32_t*, int32_t*)> gGetRenderingExt(
    ORVEX_DISPLAY_CALL("GetRenderingExtImpl(System.IntPtr,System.Int32&,System.Int32&)"));
InternalCallBinding<void(intptr_t, RenderBuffer*, RenderBuffer*)> gGetRenderingBuffers(
    ORVEX_DISPLAY_CALL("GetRenderingBuffersImpl(System.IntPtr,OrvexEngine.RenderBuffer&,OrvexEngine.RenderBuffer&)"));
InternalCallBinding<void(intptr_t, int32_t, int32_t)> gSetRenderingResolution(
    ORVEX_DISPLAY_CALL("SetRenderingResolutionImpl(System.IntPtr,System.Int32,System.Int32)"));
InternalCallBinding<void(intptr_t, int32_t, int32_t, int32_t)> gActivate(
    ORVEX_DISPLAY_CALL("ActivateDisplayImpl(System.IntPtr,System.Int32,System.Int32,System.Int32)"));
InternalCallBinding<void(intptr_t, int32_t, int32_t, int32_t, int32_t)> gSetParams(
    ORVEX_DISPLAY_CALL("SetParamsImpl(System.IntPtr,System.Int32,System.Int32,System.Int32,System.Int32)"));
InternalCallBinding<int32_t(int32_t, int32_t, int32_t*, int32_t*)> gRelativeMouseAt(
    ORVEX_DISPLAY_CALL("RelativeMouseAtImpl(System.Int32,System.Int32,System.Int32&,System.Int32&)"));

// A float to Int32 as the managed conversion truncates it; out of range saturates, NaN is 0.
int32_t Truncate(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483648.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}
} // namespace

ScriptArray<Ref<Display>> Display::displays;
Ref<Display> Display::_mainDisplay;
Display::DisplaysUpdatedDelegate Display::onDisplaysUpdated;

void Display::EnsureDisplayList()
{
    if (!displays.IsNull())
        return;
    displays = ScriptArray<Ref<Display>>::New(1);
    displays.Set(0, NewScriptObject<Display>());
    _mainDisplay = displays.Get(0);
}

Ref<Display> Display::get_main()
{
    EnsureDisplayList();
    return _mainDisplay;
}

void Display::add_onDisplaysUpdated(const DisplaysUpdatedDelegate::Handler& value)
{
    onDisplaysUpdated += value;
}

void Display::remove_onDisplaysUpdated(const DisplaysUpdatedDelegate::Handler& value)
{
    onDisplaysUpdated -= value;
}

namespace
{
struct Size
{
    int32_t w = 0;
    int32_t h = 0;
};

Size SizeFrom(InternalCallBinding<void(intptr_t, int32_t*, int32_t*)>& binding, intptr_t display)
{
    Size size;
    binding(display, &size.w, &size.h);
    return size;
}

struct Buffers
{
    RenderBuffer color;
    RenderBuffer depth;
};

Buffers BuffersOf(intptr_t display)
{
    Buffers buffers;
    gGetRenderingBuffers(display, &buffers.color, &buffers.depth);
    return buffers;
}
} // namespace

int32_t Display::get_renderingWidth() const
{
    return SizeFrom(gGetRenderingExt, nativeDisplay).w;
}

int32_t Display::get_renderingHeight() const
{
    return SizeFrom(gGetRenderingExt, nativeDisplay).h;
}

int32_t Display::get_systemWidth() const
{
    return SizeFrom(gGetSystemExt, nativeDisplay).w;
}

int32_t Display::get_systemHeight() const
{
    return SizeFrom(gGetSystemExt, nativeDisplay).h;
}

RenderBuffer Display::get_colorBuffer() const
{
    return BuffersOf(nativeDisplay).color;
}

RenderBuffer Display::get_depthBuffer() const
{
    return BuffersOf(nativeDisplay).depth;
}

void Display::Activate()
{
    gActivate(nativeDisplay, 0, 0, 60);
}

void Display::Activate(int32_t width, int32_t height, int32_t refreshRate)
{
    gActivate(nativeDisplay, width, height, refreshRate);
}

void Display::SetParams(int32_t width, int32_t height, int32_t x, int32_t y)
{
    gSetParams(nativeDisplay, width, height, x, y);
}

void Display::SetRenderingResolution(int32_t w, int32_t h)
{
    gSetRenderingResolution(nativeDisplay, w, h);
}

Vector3 Display::RelativeMouseAt(const Vector3& inputMouseCoordinates)
{
    int32_t rx = 0, ry = 0;
    const int32_t index = gRelativeMouseAt(Truncate(inputMouseCoordinates.x), Truncate(inputMouseCoordinates.y), &rx, &ry);
    return Vector3(static_cast<float>(rx), static_cast<float>(ry), static_cast<float>(index));
}

void Display::RecreateDisplayList(const ScriptArray<intptr_t>& nativeDisplay)
{
    if (nativeDisplay.IsNull())
        ThrowScriptNullReference();
    const int32_t count = nativeDisplay.Length();
    ScriptArray<Ref<Display>> list = ScriptArray<Ref<Display>>::New(count);
    for (int32_t i = 0; i < count; ++i)
        list.Set(i, NewScriptObject<Display>(nativeDisplay[i]));
    displays = list;
    if (count == 0)
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    _mainDisplay = displays.Get(0);
}

void Display::FireDisplaysUpdated()
{
    if (!onDisplaysUpdated.IsEmpty())
        onDisplaysUpdated();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_STRUCT(OrvexEngine::RenderBuffer, "OrvexEngine.dll", "OrvexEngine", "RenderBuffer")
{
    ORVEX_PRIVATE_FIELD(m_RenderTextureInstanceID);
    ORVEX_PRIVATE_FIELD(m_BufferPtr);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::Display, "OrvexEngine.dll", "OrvexEngine", "Display", ScriptingObject, kTypeAttributePublic)
{
    ORVEX_FIELD(nativeDisplay);
    ORVEX_METHOD(RecreateDisplayList);
    ORVEX_METHOD(FireDisplaysUpdated);
}
