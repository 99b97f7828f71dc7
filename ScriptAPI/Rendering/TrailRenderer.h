#pragma once
// A fading ribbon behind a moving object.
#include "ScriptAPI/Rendering/Renderer.h"

namespace OrvexEngine
{
class TrailRenderer : public Renderer
{
    ORVEX_SCRIPT_CLASS_BODY(TrailRenderer)
public:
    // Seconds a trail point lives; a negative value lets every point expire at the next update.
    float get_time() const;
    void set_time(float value);
};
} // namespace OrvexEngine
