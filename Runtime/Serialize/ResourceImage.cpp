#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Serialize/FileSystem/FileAccessor.h"
#include "Runtime/Serialize/FileSystem/FileEntry.h"

ResourceImage::ResourceImage(const char* path, bool deferred, MemoryLabel label)
    : m_Data(nullptr), m_Size(0), m_Path(path), m_Label(label)
{
    if (!deferred)
        Load();
}

bool ResourceImage::Load()
{
    if (m_Data != nullptr)
        return true;
    FileAccessor file;
    if (!file.OpenPath(m_Path.c_str(), kFileRead, 0))
        return false;
    uint64_t size = file.Size();
    if (size == 0)
        return false;
    uint8_t* data = static_cast<uint8_t*>(ORVEX_MALLOC_NULL(m_Label, size, 16));
    if (data == nullptr)
        return false;
    uint64_t read = 0;
    if (!file.ReadAt(0, size, data, &read) || read != size)
    {
        // Half an image would hand out wrong array data; none is reported by the reader instead.
        ORVEX_FREE(m_Label, data);
        return false;
    }
    m_Data = data;
    m_Size = static_cast<size_t>(size);
    return true;
}

ResourceImage::~ResourceImage()
{
    if (m_Data != nullptr)
        ORVEX_FREE(m_Label, m_Data);
}
