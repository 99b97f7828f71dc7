#pragma once
// A whole file kept in memory, from which array data of serialized objects is taken.
#include <cstddef>
#include <cstdint>
#include <string>
#include "Runtime/Core/Allocator/MemoryLabels.h"

class ResourceImage
{
public:
    // Deferred keeps only the path until Load; otherwise the whole file is read at once.
    ResourceImage(const char* path, bool deferred, MemoryLabel label = kMemResource);
    ~ResourceImage();
    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;

    // Reads the whole file into one 16-byte-aligned buffer unless it is in memory already.
    // A file that cannot be read whole leaves the image without data (false).
    bool Load();

    // Null until loaded.
    uint8_t* GetData() const { return m_Data; }
    size_t GetSize() const { return m_Size; }
    const std::string& GetPath() const { return m_Path; }

private:
    // First member: the block reader reaches the data through it.
    uint8_t* m_Data;
    size_t m_Size;
    std::string m_Path;
    MemoryLabel m_Label;
};
