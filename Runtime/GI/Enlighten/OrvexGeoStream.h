#pragma once
// The kit's stream over an open engine file, with a one-page cache: the kit reads its data in
// many small pieces between large block reads.
#include <cstdint>
#include "Platform/GIKit/GeoStream.h"

class FileAccessor;

class OrvexGeoStream : public Geo::IGeoStream
{
public:
    enum
    {
        kPageSize = 4096
    };

    // The file stays the caller's to open and close.
    explicit OrvexGeoStream(FileAccessor& file);
    ~OrvexGeoStream() override {}

    // Nothing in the engine writes GI data: a write transfers nothing and clears IsOk.
    size_t Write(const void* source, size_t elementSize, size_t count) override;
    size_t Read(void* destination, size_t elementSize, size_t count) override;
    int64_t Tell() override { return int64_t(m_Position); }
    bool Seek(int64_t position) override;
    bool IsEndOfStream() override { return m_EndOfStream; }
    bool IsOk() override { return m_Ok; }

private:
    bool InPage(uint64_t start, uint64_t length) const;

    FileAccessor& m_File;
    bool m_Ok;
    bool m_EndOfStream;
    uint64_t m_Position;
    uint64_t m_PageStart;
    uint64_t m_PageLength;
    uint8_t m_Page[kPageSize];
};
