#pragma once
// A screen mode and a camera of the device, as values.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine
{
struct Resolution
{
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_RefreshRate = 0;

    int32_t get_width() const { return m_Width; }
    void set_width(int32_t value) { m_Width = value; }
    int32_t get_height() const { return m_Height; }
    void set_height(int32_t value) { m_Height = value; }
    int32_t get_refreshRate() const { return m_RefreshRate; }
    void set_refreshRate(int32_t value) { m_RefreshRate = value; }
    // "1024 x 768 @ 60Hz".
    ScriptString ToString() const;
};

struct WebCamDevice
{
    ScriptString m_Name;
    // Bit 0: front-facing.
    int32_t m_Flags = 0;

    ScriptString get_name() const { return m_Name; }
    bool get_isFrontFacing() const { return (m_Flags & 1) != 0; }
};

void DefineResolutionClasses();
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Resolution)
ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::WebCamDevice)
