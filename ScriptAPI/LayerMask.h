#pragma once
// A set of layers, one bit per layer 0-31, as physics queries and cameras take it.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine
{
struct LayerMask
{
    int32_t m_Mask = 0;

    LayerMask() = default;
    constexpr LayerMask(int32_t intVal) : m_Mask(intVal) {}
    constexpr operator int32_t() const { return m_Mask; }

    int32_t get_value() const { return m_Mask; }
    void set_value(int32_t value) { m_Mask = value; }

    // The layer's name; empty for an unnamed layer, and (after a logged error) outside 0-31.
    static ScriptString LayerToName(int32_t layer);
    // The layer of that name, -1 when none.
    static int32_t NameToLayer(const ScriptString& layerName);
    // The mask of the named layers; a name no layer has adds nothing. A null array raises
    // NullReferenceException.
    static int32_t GetMask(const ScriptArray<ScriptString>& layerNames);
};

void DefineLayerMaskClasses();
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::LayerMask)
