#pragma once
// A GI system whose outputs lie in shared atlas textures: the kit writes straight into the
// pixel data of the atlas's textures at the system's place in it.
#include <atomic>
#include <cstdint>
#include "Platform/GIKit/Systems.h"
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

// The three textures of one atlas, shared by the systems placed in it.
struct GIAtlasTextures
{
    InstanceID textures[3]; // output 0, output 1, directionality
    uint8_t dirty[3];
    std::atomic<int32_t> useCount;
    int32_t secondCount;
};

// Output index 1 maps to texture 1, every other index to texture 0.
inline int AtlasTextureOfOutput(int32_t index)
{
    return index == 1 ? 1 : 0;
}

class AtlasedSystem : public Enlighten::CpuSystem
{
public:
    AtlasedSystem(const Enlighten::RadSystemCore* core, const Enlighten::InputWorkspace* workspace,
                  const Enlighten::VisibilityData* visibility);
    ~AtlasedSystem() override;

    uint8_t* AllocateOutput(int32_t index) override;
    uint8_t* GetOutputPointer(int32_t index) override;
    int32_t GetOutputPitch(int32_t index) override;
    void SetOutputWritten(int32_t index, bool written) override;
    void CommitOutputs() override;

    GIAtlasTextures* GetAtlas() const { return m_Atlas; }

private:
    GIAtlasTextures* m_Atlas = nullptr;
    uint8_t* m_Outputs[Enlighten::kSystemOutputCount] = {};
    int32_t m_Pitches[Enlighten::kSystemOutputCount] = {};
};
