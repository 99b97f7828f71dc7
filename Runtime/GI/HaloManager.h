#pragma once
// The scene's halos: soft discs around lights, all drawn in one strip per camera at render
// queue 3000 (level manager slot 21). Lights add, update and delete their entries through the
// halo hooks this class installs.
#include <cstdint>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/LevelGameManager.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector3.h"

class Matrix4x4f;

struct Halo
{
    Vector3f position;
    ColorRGBA32 color; // the halo strength already applied
    float size;        // radius in world units
    int32_t handle;    // never 0
    uint32_t layers;
};

// One strip vertex: position, colour, texture coordinate (24 bytes).
struct HaloVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float uv[2];
};

constexpr int kMaxHalosDrawn = 3120;
constexpr int kHaloVerticesPerHalo = 21;

// Writes the strip of the first min(count, 3120) halos into out (room for 21 each) in camera
// space; skips halos reaching the camera plane or outside the culling mask. Returns the halos
// written.
int BuildHaloStrip(const Halo* halos, int count, const Matrix4x4f& worldToCamera, uint32_t cullingMask,
                   bool linearColorSpace, HaloVertex* out);

class HaloManager : public LevelGameManager, public Renderable
{
    REGISTER_DERIVED_CLASS(HaloManager, LevelGameManager)
public:
    explicit HaloManager(MemoryLabel label);

    void AfterLoad(AfterLoadMode mode) override;
    void CleanupBeforeDelete() override;
    // Installs the lights' halo hooks; removes them.
    static void InitializeClass();
    static void CleanupClass();

    int AddHalo();
    void UpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size, uint32_t layers);
    void DeleteHalo(int handle);
    const dynamic_array<Halo>& GetHalos() const { return m_Halos; }

    void Render(const CameraCullingResults& cullResults, GlobalShaderState& shaderState);
    void RenderRenderable(const CameraCullingResults& cullResults, GlobalShaderState& shaderState) override
    {
        Render(cullResults, shaderState);
    }

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

private:
    dynamic_array<Halo> m_Halos;
    bool m_Registered = false;
};

// The manager in slot 21, or null.
HaloManager* GetHaloManagerPtr();
// Frees the halo material (its device is going away).
void CleanupHaloMaterial();
