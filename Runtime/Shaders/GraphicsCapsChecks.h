#pragma once
// The check that refuses a GPU or driver too old for the active renderer, and the capability
// derived after device creation.
#include <string>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

struct GraphicsCaps;

// Empty when the GPU meets the renderer's requirement, else the message to show.
std::string GetGPURequirementMessage(const GraphicsCaps& caps, GfxDeviceRenderer renderer);
// Sets the derived capability from the caps and the physical memory (0: unknown); returns the
// memory size.
int UpdateDerivedGraphicsCaps(GraphicsCaps& caps, int physicalMemoryMB);
