#pragma once
// The process-wide shader state: the keywords switched on and the global property sheet.
#include "Runtime/Shaders/ShaderKeywords.h"

class BuiltinShaderParamValues;
namespace Veltrace
{
class PropertySheet;
}

struct GlobalShaderState
{
    ShaderKeywordSet keywords;
    Veltrace::PropertySheet* properties = nullptr;
};

// Created at static initialisation (order -1), before the property name table.
GlobalShaderState& GetGlobalShaderState();
// The active device's built-in values; without a device, a process-wide block of the same kind,
// so that sheets and lookups work before graphics start.
BuiltinShaderParamValues& GetBuiltinShaderValues();
