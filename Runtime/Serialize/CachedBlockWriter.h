#pragma once
// The write cursor of the write pass: it fills the cacher's blocks one at a time, copying
// values that end before the block end inline and crossing block ends on a slow path.
#include <cstddef>
#include <cstdint>
#include <cstring>

class CacheWriterBase;

class CachedBlockWriter
{
public:
    CachedBlockWriter();
    ~CachedBlockWriter();
    CachedBlockWriter(const CachedBlockWriter&) = delete;
    CachedBlockWriter& operator=(const CachedBlockWriter&) = delete;

    // Locks block 0 and starts at its first byte.
    void InitWrite(CacheWriterBase& cacher);

    void Write(const void* source, size_t n)
    {
        if (n < size_t(m_BlockEnd - m_Cursor))
        {
            // An empty array's data may be null.
            if (n != 0)
                std::memcpy(m_Cursor, source, n);
            m_Cursor += n;
        }
        else
            WriteDirect(source, n);
    }
    template <class T>
    void Write(const T& value)
    {
        Write(&value, sizeof(T));
    }
    // n bytes, at most one block, that may span the block end; more is not written.
    void WriteSlow(const void* source, size_t n);
    // n bytes of any size.
    void WriteDirect(const void* source, size_t n);
    // Zero bytes until the distance from the block start is a multiple of 4.
    void Align();

    size_t GetPosition() const { return size_t(m_Cursor - m_BlockBegin) + m_BlockPosition; }
    size_t GetBlock() const { return m_Block; }
    // A block the cacher could not provide; what was meant for it is lost.
    bool HasFailed() const { return m_Failed; }
    // Lets the block go and tells the cacher the final size; answers its result (false
    // as well when a write was lost). Nothing is written afterwards.
    bool CompleteWriting();

private:
    void LockBlock(size_t block);

    uint8_t* m_Cursor;
    uint8_t* m_BlockBegin;
    uint8_t* m_BlockEnd;
    size_t m_Block;
    size_t m_BlockPosition;
    CacheWriterBase* m_Cacher;
    size_t m_CacheSize;
    bool m_Locked;
    bool m_Failed;
};
