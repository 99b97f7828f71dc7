#pragma once
// The engine's one pool of temporary render textures. Given-back textures wait in a free list
// (oldest first) and are handed out again to a request with the same parameters, so steady
// rendering creates no device surfaces; the frame loop ages the pool and textures that stay
// unused too long are destroyed. Textures are held by instance ID: one destroyed by other
// means simply stops matching.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

class RenderTexture;

enum TempBufferFlags : uint32_t
{
    kTempBufferCubemap = 1u << 0,
    kTempBufferDiscardContents = 1u << 1,
    kTempBufferDepthSwitch = 1u << 2,
};

enum TempBufferReadWrite : int32_t
{
    kTempBufferReadWriteDefault = 0,
    kTempBufferReadWriteLinear = 1,
    kTempBufferReadWriteSRGB = 2,
};

class TempRenderTexturePool
{
public:
    TempRenderTexturePool();
    ~TempRenderTexturePool();
    TempRenderTexturePool(const TempRenderTexturePool&) = delete;
    TempRenderTexturePool& operator=(const TempRenderTexturePool&) = delete;

    // Width or height 0 or below: the current camera's pixel size (negative: divided by -value).
    // Null for an invalid request.
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, RenderTextureFormat format,
                                 uint32_t flags = 0, int readWrite = kTempBufferReadWriteDefault,
                                 int antiAliasing = 1);
    // Null is ignored; a texture the pool did not hand out is reported and kept as it is.
    void ReleaseTempBuffer(RenderTexture* texture);
    // One frame older; free textures older than maxAge frames (or with a stamp from the future)
    // are destroyed.
    void GarbageCollect(int maxAge);
    // Destroys every pooled texture, handed out or free.
    void Clear();

    int GetFreeCount() const { return m_FreeCount; }
    int GetTakenCount() const { return int(m_Taken.size()); }
    int GetCreatedCount() const { return m_CreatedCount; }
    uint32_t GetFrame() const { return m_Frame; }

private:
    // Free-list entries come from a fixed-size block pool: no heap call per hand-out.
    struct FreeEntry
    {
        FreeEntry* prev;
        FreeEntry* next;
        uint32_t frame;
        InstanceID instanceID;
    };
    void Append(uint32_t frame, InstanceID id);
    void Remove(FreeEntry* entry);
    bool IsTaken(InstanceID id) const;
    void AddTaken(InstanceID id);
    void RemoveTaken(InstanceID id);

    FreeEntry m_Free; // sentinel
    int m_FreeCount = 0;
    // Sorted by instance ID; its storage is kept, so taking and giving back allocate nothing.
    dynamic_array<InstanceID> m_Taken;
    int m_CreatedCount = 0;
    uint32_t m_Frame = 0;
};

void CreateTempRenderTexturePool();
// Null before CreateTempRenderTexturePool and after DestroyTempRenderTexturePool.
TempRenderTexturePool* GetTempRenderTexturePool();
// Frees the pool (its textures were destroyed by the object clean-up before).
void DestroyTempRenderTexturePool();

struct EngineHooks;
// Points the engine's start-up, object clean-up, scene-load and shutdown steps at the pool.
void SetTempRenderTexturePoolEngineHooks(EngineHooks& hooks);
