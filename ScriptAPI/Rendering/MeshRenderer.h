#pragma once
// Draws the mesh of the mesh filter on the same object with the renderer's materials.
#include "ScriptAPI/Rendering/Renderer.h"

namespace OrvexEngine
{
class MeshRenderer final : public Renderer
{
    ORVEX_SCRIPT_CLASS_BODY(MeshRenderer)
};
} // namespace OrvexEngine
