#pragma once
// Reads the fields of a serialized file's metadata block in the file's byte order, never
// past its end: a read that does not fit fails the reader and answers zero.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include "Runtime/Serialize/SwapEndianBytes.h"

template <bool kSwap>
class SerializedFileMetadataReader
{
public:
    SerializedFileMetadataReader(const uint8_t* begin, size_t length)
        : m_Begin(begin), m_At(begin), m_End(begin + length), m_Ok(true)
    {
    }

    template <class T>
    bool Read(T& value)
    {
        if (!m_Ok || GetRemaining() < sizeof(T))
        {
            m_Ok = false;
            value = T();
            return false;
        }
        std::memcpy(&value, m_At, sizeof(T));
        if constexpr (kSwap)
            SwapEndianBytes(value);
        m_At += sizeof(T);
        return true;
    }
    bool ReadWords(uint32_t (&words)[4])
    {
        for (uint32_t& word : words)
            Read(word);
        return m_Ok;
    }
    bool Skip(size_t n)
    {
        if (!m_Ok || GetRemaining() < n)
            return m_Ok = false;
        m_At += n;
        return true;
    }
    // To the next multiple of 4 counted from the first byte of the metadata.
    void Align()
    {
        const size_t padding = (4 - (size_t(m_At - m_Begin) & 3)) & 3;
        m_At += padding < GetRemaining() ? padding : GetRemaining();
    }
    // Up to the first NUL or the end, whichever comes first; never fails.
    void ReadCString(std::string& text)
    {
        if (GetRemaining() == 0)
        {
            text.clear();
            return;
        }
        const void* terminator = std::memchr(m_At, 0, GetRemaining());
        const uint8_t* stop = terminator != nullptr ? static_cast<const uint8_t*>(terminator) : m_End;
        text.assign(reinterpret_cast<const char*>(m_At), size_t(stop - m_At));
        m_At = stop < m_End ? stop + 1 : m_End;
    }
    // From version 14 aligned and 64-bit, below 32-bit sign-extended.
    bool ReadPathID(uint32_t version, int64_t& pathID)
    {
        if (version >= 14)
        {
            Align();
            return Read(pathID);
        }
        int32_t narrow;
        Read(narrow);
        pathID = narrow;
        return m_Ok;
    }

    size_t GetRemaining() const { return size_t(m_End - m_At); }
    bool IsOk() const { return m_Ok; }
    void Fail() { m_Ok = false; }
    const uint8_t*& Pointer() { return m_At; }
    const uint8_t* End() const { return m_End; }

private:
    const uint8_t* m_Begin;
    const uint8_t* m_At;
    const uint8_t* m_End;
    bool m_Ok;
};
