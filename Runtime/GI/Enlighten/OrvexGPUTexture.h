#pragma once
// The textures the kit writes GI cube-map lighting into: engine cube maps named
// "Orvex GI cubemap" behind the kit's allocator, handle and updater interfaces. Only cube maps
// are served.
#include "Platform/GIKit/GpuTexture.h"
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class OrvexGPUCubeMapTextureUpdater : public Enlighten::IGpuTextureUpdater
{
public:
    OrvexGPUCubeMapTextureUpdater(InstanceID cubeMap, int32_t kitFormat);
    // Destroys the cube map.
    ~OrvexGPUCubeMapTextureUpdater() override;

    void Release() override;
    void* GetFaceData(int32_t face) override;
    int32_t GetRowPitch() const override { return m_RowPitch; }
    int32_t GetSlicePitch() const override { return -1; }
    int32_t GetMipCount() const override { return m_MipCount; }
    void Commit() override;
    bool IsFormat(int32_t format) const override { return format == m_KitFormat; }

    InstanceID GetCubeMap() const { return m_CubeMap; }

private:
    InstanceID m_CubeMap;
    uint8_t* m_Faces[6] = {};
    int32_t m_RowPitch = 0;
    int32_t m_MipCount = 1;
    int32_t m_KitFormat;
};

class OrvexGPUTexture : public Enlighten::IGpuTexture
{
public:
    explicit OrvexGPUTexture(OrvexGPUCubeMapTextureUpdater* updater) : m_Updater(updater) {}
    ~OrvexGPUTexture() override;
    void Release() override;
    Enlighten::IGpuTextureUpdater* GetTextureUpdater() override { return m_Updater; }

private:
    OrvexGPUCubeMapTextureUpdater* m_Updater;
};

class OrvexGPUTextureAllocator : public Enlighten::IGpuTextureAllocator
{
public:
    ~OrvexGPUTextureAllocator() override {}
    Enlighten::IGpuTexture* Create2D(int32_t, int32_t, int32_t) override { return nullptr; }
    Enlighten::IGpuTexture* Create3D(int32_t, int32_t, int32_t, int32_t) override { return nullptr; }
    // Logs "Error allocating texture for dynamic cubemap." when the cube map cannot be made.
    Enlighten::IGpuTexture* CreateCubeMap(int32_t faceWidth, int32_t format) override;
    Enlighten::IGpuTexture* CreateArray(int32_t, int32_t, int32_t, int32_t) override { return nullptr; }
};
