#include "Runtime/Graphics/TempRenderTexturePool.h"
#include <algorithm>
#include <cstdio>
#include <mutex>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/MemoryPool.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/RenderTextureCameraAccess.h"
#include "Runtime/Graphics/TextureDevice.h"
#include "Runtime/Serialize/EngineHooks.h"

namespace
{
constexpr int kPooledTextureHideFlags = 61;
constexpr int kFreeEntryChunkBytes = 32768;

TempRenderTexturePool* gPool = nullptr;
MemoryPool* gEntryPool = nullptr;
std::once_flag gEntryPoolOnce;

bool IsPowerOfTwo(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

// The pool's entries live until runtime shutdown, like the engine's other block pools.
MemoryPool& GetEntryPool(int blockSize)
{
    std::call_once(gEntryPoolOnce, [blockSize] {
        gEntryPool = ORVEX_NEW(MemoryPool, kMemPoolAlloc)(true, "mempoolalloc", blockSize, kFreeEntryChunkBytes);
        RegisterMemoryPool(gEntryPool);
    });
    return *gEntryPool;
}

RenderTexture* ResolveTexture(InstanceID id)
{
    Object* object = Object::IDToPointer(id);
    return object != nullptr && object->IsDerivedFrom(ClassID(RenderTexture)) ? static_cast<RenderTexture*>(object)
                                                                               : nullptr;
}
} // namespace

TempRenderTexturePool::TempRenderTexturePool() : m_Taken(kMemRenderer)
{
    m_Free.prev = m_Free.next = &m_Free;
    m_Free.frame = 0;
    m_Free.instanceID = 0;
}

TempRenderTexturePool::~TempRenderTexturePool()
{
    while (m_Free.next != &m_Free)
        Remove(m_Free.next);
}

void TempRenderTexturePool::Append(uint32_t frame, InstanceID id)
{
    FreeEntry* entry = static_cast<FreeEntry*>(GetEntryPool(int(sizeof(FreeEntry))).Allocate());
    if (entry == nullptr)
        return;
    entry->frame = frame;
    entry->instanceID = id;
    entry->next = &m_Free;
    entry->prev = m_Free.prev;
    m_Free.prev->next = entry;
    m_Free.prev = entry;
    ++m_FreeCount;
}

void TempRenderTexturePool::Remove(FreeEntry* entry)
{
    entry->prev->next = entry->next;
    entry->next->prev = entry->prev;
    GetEntryPool(int(sizeof(FreeEntry))).Deallocate(entry);
    --m_FreeCount;
}

bool TempRenderTexturePool::IsTaken(InstanceID id) const
{
    return std::binary_search(m_Taken.begin(), m_Taken.end(), id);
}

void TempRenderTexturePool::AddTaken(InstanceID id)
{
    auto position = std::lower_bound(m_Taken.begin(), m_Taken.end(), id);
    if (position == m_Taken.end() || *position != id)
        m_Taken.insert(position, id);
}

void TempRenderTexturePool::RemoveTaken(InstanceID id)
{
    auto position = std::lower_bound(m_Taken.begin(), m_Taken.end(), id);
    if (position != m_Taken.end() && *position == id)
        m_Taken.erase(position);
}

RenderTexture* TempRenderTexturePool::GetTempBuffer(int width, int height, int depthFormat,
                                                    RenderTextureFormat format, uint32_t flags, int readWrite,
                                                    int antiAliasing)
{
    GfxDevice* device = GetTextureDevice();
    if (device != nullptr)
    {
        if (format == kRTFormatDefaultHDR)
            format = device->GetDefaultHDRRTFormat();
        else if (format == kRTFormatDefault)
            format = device->GetDefaultRTFormat();
    }
    const RenderTextureFormat defaultHDR = device != nullptr ? device->GetDefaultHDRRTFormat() : kRTFormatDefaultHDR;
    const bool srgb = (readWrite == kTempBufferReadWriteSRGB ||
                       (readWrite == kTempBufferReadWriteDefault && GetActiveColorSpace() == 1)) &&
                      format != defaultHDR;
    const bool cube = (flags & kTempBufferCubemap) != 0;
    if (width <= 0 || height <= 0)
    {
        if (cube)
            return nullptr;
        RectInt camera;
        if (!GetCurrentCameraPixelRect(camera))
            return nullptr;
        // Both sides come from the camera, a positive one included; a negative one divides it.
        width = width < 0 ? int(camera.width / -int64_t(width)) : camera.width;
        height = height < 0 ? int(camera.height / -int64_t(height)) : camera.height;
    }
    if (cube && (width != height || !IsPowerOfTwo(width)))
        return nullptr;
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
        return nullptr;
    const int dimension = cube ? 4 : 2;
    const bool depthSwitch = (flags & kTempBufferDepthSwitch) != 0;
    // A texture keeps sRGB only in linear colour space: compare with what it keeps, or an sRGB
    // request in gamma space would never be served from the pool.
    const bool storedSRGB = srgb && GetActiveColorSpace() == 1;

    for (FreeEntry* entry = m_Free.next; entry != &m_Free; entry = entry->next)
    {
        RenderTexture* texture = ResolveTexture(entry->instanceID);
        if (texture == nullptr || texture->GetDepthFormat() != depthFormat || texture->GetColorFormat() != format ||
            texture->GetDimension() != dimension || texture->GetSRGBReadWrite() != storedSRGB ||
            texture->GetAntiAliasing() != antiAliasing || texture->GetDepthSwitch20() != depthSwitch ||
            texture->GetWidth() != width || texture->GetHeight() != height)
            continue;
        const InstanceID id = entry->instanceID;
        Remove(entry);
        AddTaken(id);
        GLTextureSettings& settings = texture->GetSettings();
        settings.m_FilterMode = kTexFilterBilinear;
        settings.m_MipBias = 0.0f;
        settings.m_WrapMode = kTexWrapClamp;
        settings.m_Aniso = 0;
        texture->ApplySettings();
        if (flags & kTempBufferDiscardContents)
            texture->DiscardContents();
        return texture;
    }

    ++m_CreatedCount;
    Object* object = Object::Produce(ClassID(RenderTexture), 0, kMemTexture, ObjectCreationMode::Default);
    if (object == nullptr)
        return nullptr;
    RenderTexture* texture = static_cast<RenderTexture*>(object);
    texture->Reset();
    texture->SetHideFlags(kPooledTextureHideFlags);
    char name[64];
    std::snprintf(name, sizeof(name), "TempBuffer %d %ix%i", m_CreatedCount, width, height);
    texture->SetName(name);
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(format);
    texture->SetDepthFormat(depthFormat);
    texture->SetDimension(dimension);
    texture->SetSRGBReadWrite(srgb);
    texture->SetAntiAliasing(antiAliasing);
    texture->SetDepthSwitch20(depthSwitch);
    texture->AfterLoad(AfterLoadMode::Default);
    AddTaken(texture->GetInstanceID());
    return texture;
}

void TempRenderTexturePool::ReleaseTempBuffer(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    if (!IsTaken(texture->GetInstanceID()))
    {
        ErrorStringObject("Attempting to release RenderTexture that were not gotten as a temp buffer", texture);
        return;
    }
    RemoveTaken(texture->GetInstanceID());
    Append(m_Frame, texture->GetInstanceID());
}

void TempRenderTexturePool::GarbageCollect(int maxAge)
{
    ++m_Frame;
    FreeEntry* entry = m_Free.next;
    while (entry != &m_Free)
    {
        FreeEntry* next = entry->next;
        const int age = int(m_Frame - entry->frame);
        if (age > maxAge || age < 0)
        {
            const InstanceID id = entry->instanceID;
            Remove(entry);
            DestroySingleObject(Object::IDToPointer(id));
        }
        entry = next;
    }
}

void TempRenderTexturePool::Clear()
{
    while (m_Free.next != &m_Free)
    {
        const InstanceID id = m_Free.next->instanceID;
        Remove(m_Free.next);
        DestroySingleObject(Object::IDToPointer(id));
    }
    dynamic_array<InstanceID> taken(kMemRenderer);
    taken.swap(m_Taken);
    for (InstanceID id : taken)
        DestroySingleObject(Object::IDToPointer(id));
}

void CreateTempRenderTexturePool()
{
    if (gPool == nullptr)
        gPool = ORVEX_NEW(TempRenderTexturePool, kMemRenderer)();
}

TempRenderTexturePool* GetTempRenderTexturePool()
{
    return gPool;
}

void DestroyTempRenderTexturePool()
{
    ORVEX_DELETE(gPool, kMemRenderer);
    gPool = nullptr;
}

void SetTempRenderTexturePoolEngineHooks(EngineHooks& hooks)
{
    hooks.createTempRenderTexturePool = CreateTempRenderTexturePool;
    hooks.clearTempRenderTexturePool = [] {
        if (gPool != nullptr)
            gPool->Clear();
    };
    hooks.collectTempRenderTexturePool = [](int maxAge) {
        if (gPool != nullptr)
            gPool->GarbageCollect(maxAge);
    };
    hooks.destroyTempRenderTexturePool = DestroyTempRenderTexturePool;
}
