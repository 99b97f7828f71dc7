#pragma once
// A colour gradient held by the engine, with its key types. Not an engine object: the handle
// owns its engine gradient and frees it when it is destroyed, on the main thread.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Math/Color.h"

namespace OrvexEngine
{
struct GradientColorKey
{
    Color color;
    float time = 0.0f;

    GradientColorKey() = default;
    GradientColorKey(const Color& col, float inTime) : color(col), time(inTime) {}
};

struct GradientAlphaKey
{
    float alpha = 0.0f;
    float time = 0.0f;

    GradientAlphaKey() = default;
    GradientAlphaKey(float inAlpha, float inTime) : alpha(inAlpha), time(inTime) {}
};

class Gradient : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Gradient)
public:
    Gradient();
    // The finaliser: frees the engine gradient; a clean-up that throws still ends the object.
    ~Gradient() override;
    Gradient(const Gradient&) = delete;
    Gradient& operator=(const Gradient&) = delete;

    // The engine gradient, or null once cleaned up.
    void* m_Ptr = nullptr;

private:
    void Init();
    void Cleanup();
};
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::GradientColorKey)
ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::GradientAlphaKey)
