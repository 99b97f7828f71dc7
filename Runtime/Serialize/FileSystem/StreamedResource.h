#pragma once
// A stored reference to a range of bytes inside another file; the code that streams them reads
// the range through the asynchronous reader.
#include <cstdint>
#include <string>

struct StreamedResource
{
    static const char* GetTypeString() { return "StreamedResource"; }

    std::string m_Source;
    uint64_t m_Offset = 0;
    uint64_t m_Size = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(m_Source, "m_Source");
        transfer.Transfer(m_Offset, "m_Offset");
        transfer.Transfer(m_Size, "m_Size");
    }

    bool operator==(const StreamedResource& other) const
    {
        return m_Source == other.m_Source && m_Offset == other.m_Offset && m_Size == other.m_Size;
    }
    bool operator!=(const StreamedResource& other) const { return !(*this == other); }
};
