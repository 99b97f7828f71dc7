#include "Runtime/Serialize/CachedBlockWriter.h"
#include <algorithm>
#include "Runtime/Serialize/CacheWriterBase.h"

CachedBlockWriter::CachedBlockWriter()
    : m_Cursor(nullptr), m_BlockBegin(nullptr), m_BlockEnd(nullptr), m_Block(0), m_BlockPosition(0), m_Cacher(nullptr),
      m_CacheSize(1), m_Locked(false), m_Failed(false)
{
}

CachedBlockWriter::~CachedBlockWriter()
{
    if (m_Locked)
        m_Cacher->UnlockCacheBlock(m_Block);
}

void CachedBlockWriter::InitWrite(CacheWriterBase& cacher)
{
    if (m_Locked)
        m_Cacher->UnlockCacheBlock(m_Block);
    m_Cacher = &cacher;
    m_CacheSize = cacher.GetCacheSize() != 0 ? cacher.GetCacheSize() : 1;
    m_Failed = false;
    LockBlock(0);
}

void CachedBlockWriter::LockBlock(size_t block)
{
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    m_Cacher->LockCacheBlock(block, &begin, &end);
    if (begin == nullptr || size_t(end - begin) < m_CacheSize)
    {
        // Without its block nothing more can be written in step.
        m_Failed = true;
        begin = end = nullptr;
    }
    m_Block = block;
    m_BlockPosition = block * m_CacheSize;
    m_BlockBegin = m_Cursor = begin;
    m_BlockEnd = end;
    m_Locked = true;
}

void CachedBlockWriter::WriteSlow(const void* source, size_t n)
{
    if (m_Cacher == nullptr || !m_Locked)
        return;
    if (n > m_CacheSize || m_Failed)
    {
        // What would follow a lost write is out of step: the inline path stops as well.
        m_Failed = true;
        m_BlockEnd = m_Cursor;
        return;
    }
    const uint8_t* in = static_cast<const uint8_t*>(source);
    const size_t fits = std::min(n, size_t(m_BlockEnd - m_Cursor));
    if (fits != 0)
        std::memcpy(m_Cursor, in, fits);
    m_Cursor += fits;
    if (m_Cursor == m_BlockEnd)
    {
        m_Cacher->UnlockCacheBlock(m_Block);
        LockBlock(m_Block + 1);
        if (m_Failed)
            return;
    }
    if (n - fits != 0)
    {
        std::memcpy(m_Cursor, in + fits, n - fits);
        m_Cursor += n - fits;
    }
}

void CachedBlockWriter::WriteDirect(const void* source, size_t n)
{
    if (n < size_t(m_BlockEnd - m_Cursor))
    {
        if (n != 0)
            std::memcpy(m_Cursor, source, n);
        m_Cursor += n;
        return;
    }
    const uint8_t* in = static_cast<const uint8_t*>(source);
    for (size_t done = 0; done < n && !m_Failed && m_Locked;)
    {
        const size_t piece = std::min(n - done, m_CacheSize);
        WriteSlow(in + done, piece);
        done += piece;
    }
}

void CachedBlockWriter::Align()
{
    static const uint8_t kZeros[3] = {0, 0, 0};
    const size_t padding = (4 - (size_t(m_Cursor - m_BlockBegin) & 3)) & 3;
    Write(kZeros, padding);
}

bool CachedBlockWriter::CompleteWriting()
{
    if (m_Cacher == nullptr)
        return false;
    const size_t position = GetPosition();
    if (m_Locked)
        m_Cacher->UnlockCacheBlock(m_Block);
    m_Locked = false;
    m_BlockPosition = position;
    m_Cursor = m_BlockBegin = m_BlockEnd = nullptr;
    CacheWriterBase* cacher = m_Cacher;
    m_Cacher = nullptr;
    return cacher->CompletedWriting(position) && !m_Failed;
}
