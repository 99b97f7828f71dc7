#pragma once
// The displays of the device with their sizes and buffers, and the event raised when the
// list changes. The engine hands the list over through RecreateDisplayList.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct RenderBuffer
{
    int32_t m_RenderTextureInstanceID = 0;
    // The device's handle of the buffer.
    intptr_t m_BufferPtr = 0;
};

class Display final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Display)
public:
    typedef ScriptDelegate<void()> DisplaysUpdatedDelegate;

    // Handle 0 is the default display.
    Display() = default;
    explicit Display(intptr_t handle) : nativeDisplay(handle) {}

    static Ref<Display> get_main();
    static ScriptArray<Ref<Display>> get_displays() { return displays; }
    static void add_onDisplaysUpdated(const DisplaysUpdatedDelegate::Handler& value);
    static void remove_onDisplaysUpdated(const DisplaysUpdatedDelegate::Handler& value);

    int32_t get_renderingWidth() const;
    int32_t get_renderingHeight() const;
    int32_t get_systemWidth() const;
    int32_t get_systemHeight() const;
    RenderBuffer get_colorBuffer() const;
    RenderBuffer get_depthBuffer() const;
    void Activate();
    void Activate(int32_t width, int32_t height, int32_t refreshRate);
    void SetParams(int32_t width, int32_t height, int32_t x, int32_t y);
    void SetRenderingResolution(int32_t w, int32_t h);
    // (x, y) within the display under the point, and that display's index.
    static Vector3 RelativeMouseAt(const Vector3& inputMouseCoordinates);

    // What the engine calls, by name: a new list of display handles, main display first
    // (an empty list raises IndexOutOfRangeException), then the update event.
    static void RecreateDisplayList(const ScriptArray<intptr_t>& nativeDisplay);
    static void FireDisplaysUpdated();

    intptr_t nativeDisplay = 0;
    static ScriptArray<Ref<Display>> displays;
    static Ref<Display> _mainDisplay;
    static DisplaysUpdatedDelegate onDisplaysUpdated;

private:
    // The class constructor's list: one default display.
    static void EnsureDisplayList();
};
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::RenderBuffer)
