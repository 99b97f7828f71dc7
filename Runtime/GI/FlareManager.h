#pragma once
// The process's lens flares: one entry per light with a flare (the handle is its index, reused
// after a delete) and, per camera with a flare layer, how visible each flare is (0..1). The
// visibility moves towards its target at the entry's fade speed per second going up and half
// of it going down.
#include <cstdint>
#include <map>
#include <vector>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector3.h"

class Camera;

struct FlareEntry
{
    ColorRGBAf color = ColorRGBAf(0, 0, 0, 0);
    Vector3f position = Vector3f(0, 0, 0); // a direction when directional
    InstanceID flare = 0;
    uint32_t ignoreLayers = ~0u;
    float strength = 0.0f;
    float fadeSpeed = 3.0f;
    bool directional = false;
    bool inUse = true;
};

// One visibility step: up by rise, down by half of it, never past the target or out of 0..1.
float StepFlareVisibility(float value, float target, float fadeSpeed, float deltaTime);

class FlareManager
{
public:
    int AddFlare();
    void UpdateFlare(int handle, InstanceID flare, const Vector3f& position, bool directional, float strength,
                     const ColorRGBAf& color, float fadeSpeed, uint32_t ignoreLayers);
    void DeleteFlare(int handle);
    void AddCamera(const Camera& camera);
    void RemoveCamera(const Camera& camera);
    // Moves every used entry's visibility for the camera towards its target (1 visible, 0 not).
    void StepVisibility(const Camera& camera, const std::vector<float>& targets, float deltaTime);
    // The camera's visibility values, or null when it is not registered.
    const std::vector<float>* GetVisibility(const Camera& camera) const;
    const std::vector<FlareEntry>& GetEntries() const { return m_Flares; }

private:
    std::map<const Camera*, std::vector<float>> m_CameraBrightness;
    std::vector<FlareEntry> m_Flares;
};

// The process's one manager, made on first use.
FlareManager& GetFlareManager();
