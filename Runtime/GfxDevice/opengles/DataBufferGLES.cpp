#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include <algorithm>
#include <cstdio>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
uint32_t GLUsageOf(int usage)
{
    switch (usage)
    {
    case 0: case 3: case 5: return GL_STATIC_DRAW;
    case 1: case 4: case 6: case 7: case 8: return GL_DYNAMIC_DRAW;
    case 2: return GL_STATIC_COPY;
    default: {
        char message[64];
        std::snprintf(message, sizeof(message), "ERROR: Invalid DataBufferGLES usage: %d", usage);
        ErrorString(message);
        return GL_DYNAMIC_DRAW;
    }
    }
}

ApiLayerGLES& Api()
{
    return *GetCurrentApiLayerGLES();
}
} // namespace

DataBufferGLES::DataBufferGLES(BufferManagerGLES& manager, int size, int usage)
    : m_Manager(manager), m_Capacity(size), m_Usage(usage), m_GLUsage(GLUsageOf(usage))
{
}

DataBufferGLES::~DataBufferGLES()
{
    if (m_Buffer != 0 && GetCurrentApiLayerGLES() != nullptr)
        Api().DeleteBuffer(m_Buffer);
}

void DataBufferGLES::RecreateStorage(int size, const void* data)
{
    ApiLayerGLES& api = Api();
    if (m_Buffer == 0)
        m_Buffer = api.CreateBuffer(size_t(size), data, m_GLUsage);
    else
        api.gl.BufferData(api.BindBufferForEdit(m_Buffer), size, data, m_GLUsage);
    m_Capacity = size;
    m_LastAllocation = m_Manager.GetFrame();
    m_StorageAllocated = true;
}

void DataBufferGLES::EnsureSize(int size)
{
    if (!m_StorageAllocated || m_Capacity < size)
        RecreateStorage(size, nullptr);
}

void DataBufferGLES::Upload(int offset, int size, const void* data)
{
    if (!m_StorageAllocated && offset == 0 && size == m_Capacity)
        RecreateStorage(size, data);
    else
    {
        if (!m_StorageAllocated)
            RecreateStorage(m_Capacity, nullptr);
        if (data != nullptr)
        {
            ApiLayerGLES& api = Api();
            api.gl.BufferSubData(api.BindBufferForEdit(m_Buffer), offset, size, data);
        }
    }
    RecordUpdate();
}

void* DataBufferGLES::Map(int offset, int size, uint32_t access)
{
    if (!m_StorageAllocated)
        RecreateStorage(m_Capacity, nullptr);
    ApiLayerGLES& api = Api();
    m_ReadOnlyMapping = (access & GL_MAP_READ_BIT) != 0 && (access & GL_MAP_WRITE_BIT) == 0;
    return api.gl.MapBufferRange(api.BindBufferForEdit(m_Buffer), offset, size, access);
}

void DataBufferGLES::FlushMappedRange(int offset, int size)
{
    if (!GetGraphicsCapsGLES().hasMapBufferRange)
        return;
    ApiLayerGLES& api = Api();
    api.gl.FlushMappedBufferRange(api.BindBufferForEdit(m_Buffer), offset, size);
}

void DataBufferGLES::Unmap()
{
    ApiLayerGLES& api = Api();
    api.gl.UnmapBuffer(api.BindBufferForEdit(m_Buffer));
    if (!m_ReadOnlyMapping)
        RecordUpdate();
}

void DataBufferGLES::CopySubData(const DataBufferGLES& source, int sourceOffset, int destOffset, int size)
{
    if (!m_StorageAllocated)
        RecreateStorage(m_Capacity, nullptr);
    Api().CopyBufferSubData(source.m_Buffer, m_Buffer, size_t(sourceOffset), size_t(destOffset), size_t(size));
    RecordUpdate();
}

void DataBufferGLES::RecordUpdate()
{
    m_LastUpdate = m_Manager.GetFrame();
}

void DataBufferGLES::RecordRender()
{
    m_LastRender = m_Manager.GetFrame();
    m_EverRendered = true;
}

bool DataBufferGLES::IsInUse() const
{
    return m_EverRendered && m_Manager.GetFrame() - m_LastRender < 4;
}

BufferManagerGLES::~BufferManagerGLES()
{
    Clear();
}

DataBufferGLES* BufferManagerGLES::Acquire(int size, int usage)
{
    if (usage < 0 || usage >= kDataBufferUsageCount)
        return new DataBufferGLES(*this, size, usage);
    auto& list = m_Free[usage];
    auto found = list.lower_bound(size);
    if (found != list.end() && found->first < 2 * size)
    {
        DataBufferGLES* buffer = found->second;
        list.erase(found);
        return buffer;
    }
    return new DataBufferGLES(*this, size, usage);
}

void BufferManagerGLES::Release(DataBufferGLES* buffer)
{
    if (buffer == nullptr)
        return;
    if (buffer->IsInUse())
        m_Pending.push_back(buffer);
    else if (buffer->GetUsage() >= 0 && buffer->GetUsage() < kDataBufferUsageCount)
        m_Free[buffer->GetUsage()].emplace(buffer->GetCapacity(), buffer);
    else
        delete buffer;
}

void BufferManagerGLES::AdvanceFrame()
{
    ++m_Frame;
    auto keep = std::partition(m_Pending.begin(), m_Pending.end(), [](DataBufferGLES* b) { return b->IsInUse(); });
    for (auto it = keep; it != m_Pending.end(); ++it)
        m_Free[(*it)->GetUsage()].emplace((*it)->GetCapacity(), *it);
    m_Pending.erase(keep, m_Pending.end());
    if (m_Frame % 10 == 0)
        Prune();
}

void BufferManagerGLES::Prune()
{
    for (auto& list : m_Free)
        for (auto it = list.begin(); it != list.end();)
        {
            DataBufferGLES* buffer = it->second;
            const float weight = std::min(float(buffer->GetCapacity()) * 0.00016666666f, 50.0f);
            if (float(m_Frame - buffer->GetLastRenderFrame()) + weight >= 59.0f)
            {
                delete buffer;
                it = list.erase(it);
            }
            else
                ++it;
        }
}

void BufferManagerGLES::Clear()
{
    for (DataBufferGLES* buffer : m_Pending)
        delete buffer;
    m_Pending.clear();
    for (auto& list : m_Free)
    {
        for (auto& entry : list)
            delete entry.second;
        list.clear();
    }
}

BufferManagerGLES& GetBufferManagerGLES()
{
    // Destroyed with the device's GL objects through Clear; the record itself lives on.
    static BufferManagerGLES* manager = new BufferManagerGLES();
    return *manager;
}
