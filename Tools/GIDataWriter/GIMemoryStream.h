#pragma once
// A kit stream over bytes held in memory, for reading the kit's containers without files.
#include <string>
#include "Platform/GIKit/GeoStream.h"

class GIMemoryStream : public Geo::IGeoStream
{
public:
    explicit GIMemoryStream(std::string bytes) : m_Bytes(static_cast<std::string&&>(bytes)) {}

    size_t Write(const void* source, size_t elementSize, size_t count) override;
    size_t Read(void* destination, size_t elementSize, size_t count) override;
    int64_t Tell() override { return m_Position; }
    bool Seek(int64_t position) override;
    bool IsEndOfStream() override { return false; }
    bool IsOk() override { return m_Ok; }

    // Reads of the bytes so far.
    int ReadCount() const { return m_ReadCount; }

private:
    std::string m_Bytes;
    int64_t m_Position = 0;
    bool m_Ok = true;
    int m_ReadCount = 0;
};
