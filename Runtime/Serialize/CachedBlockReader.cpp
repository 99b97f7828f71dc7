#include "Runtime/Serialize/CachedBlockReader.h"
#include <algorithm>
#include <string>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Serialize/ResourceImageSource.h"

namespace
{
// Error, fatal and report-bug bits: how corrupted data is logged.
constexpr int kCorruptionLogMode = 0x8011;
}

CachedBlockReader::CachedBlockReader()
    : m_Cursor(nullptr), m_CacheStart(nullptr), m_CacheEnd(nullptr), m_Cacher(nullptr), m_Block(kNoBlock), m_BlockPosition(0),
      m_CacheSize(1), m_MinimumPosition(0), m_MaximumPosition(0), m_OutOfBoundsRead(false), m_ResourceImage(nullptr),
      m_ResourceImageGroups(nullptr), m_ResourceImageGroupCount(0)
{
}

CachedBlockReader::~CachedBlockReader()
{
    UnlockBlock();
}

void CachedBlockReader::InitRead(CacheReaderBase& cacher, size_t start, size_t size)
{
    UnlockBlock();
    m_Cacher = &cacher;
    m_CacheSize = cacher.GetCacheSize() != 0 ? cacher.GetCacheSize() : 1;
    m_MinimumPosition = start;
    m_MaximumPosition = size <= ~size_t(0) - start ? start + size : ~size_t(0);
    m_OutOfBoundsRead = false;
    m_Cursor = m_CacheStart = m_CacheEnd = nullptr;
    LockBlock(start / m_CacheSize);
    SetPosition(start);
}

size_t CachedBlockReader::EndReading()
{
    const size_t position = GetPosition();
    if (m_Cacher != nullptr)
        CheckBounds(position, 0);
    UnlockBlock();
    return position;
}

void CachedBlockReader::Fail()
{
    m_OutOfBoundsRead = true;
    // Every later read takes the slow path, which delivers zeros from now on.
    m_CacheEnd = m_Cursor;
}

void CachedBlockReader::MarkOutOfBounds()
{
    Fail();
}

bool CachedBlockReader::CheckBounds(size_t position, size_t n)
{
    if (m_OutOfBoundsRead)
        return false;
    const size_t length = m_Cacher->GetFileLength();
    // Each test without overflow: position + n > limit.
    const bool pastFile = position > length || n > length - position;
    const bool pastRange = position > m_MaximumPosition || n > m_MaximumPosition - position;
    const bool beforeRange = position < m_MinimumPosition;
    if (!pastFile && !pastRange && !beforeRange)
        return true;
    ReportOutOfBounds();
    return false;
}

void CachedBlockReader::ReportOutOfBounds()
{
    const std::string message = "The file '" + m_Cacher->GetPathName() +
                                "' is corrupted! Remove it and launch orvex again!\n[Position out of bounds!]";
    DebugLogMessage(message.c_str(), 0, __FILE__, __LINE__, kCorruptionLogMode);
    Fail();
}

void CachedBlockReader::LockBlock(size_t block)
{
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    m_Cacher->LockCacheBlock(block, &begin, &end);
    if (begin == nullptr || end < begin)
        begin = end = nullptr;
    // No block is served past the readable range, so the inline path never leaves it.
    const size_t blockStart = block * m_CacheSize;
    const size_t readable = m_MaximumPosition > blockStart ? m_MaximumPosition - blockStart : 0;
    if (size_t(end - begin) > readable)
        end = begin + readable;
    m_Block = block;
    m_BlockPosition = blockStart;
    m_CacheStart = begin;
    m_CacheEnd = end;
    m_Cursor = begin;
}

void CachedBlockReader::UnlockBlock()
{
    if (m_Cacher == nullptr || m_Block == kNoBlock)
        return;
    // The position stays answerable after the block is gone; nothing more is read.
    const size_t position = GetPosition();
    m_Cacher->UnlockCacheBlock(m_Block);
    m_Block = kNoBlock;
    m_BlockPosition = position;
    m_CacheStart = m_CacheEnd = m_Cursor = nullptr;
    m_Cacher = nullptr;
}

void CachedBlockReader::SetPosition(size_t position)
{
    if (m_OutOfBoundsRead || m_Cacher == nullptr || !CheckBounds(position, 0))
        return;
    const size_t block = position / m_CacheSize;
    if (block != m_Block)
    {
        m_Cacher->UnlockCacheBlock(m_Block);
        LockBlock(block);
    }
    const size_t offset = position - block * m_CacheSize;
    if (offset > size_t(m_CacheEnd - m_CacheStart))
    {
        // The cacher holds less of the block than its length promised.
        m_Cursor = m_CacheEnd;
        ReportOutOfBounds();
        return;
    }
    m_Cursor = m_CacheStart + offset;
}

void CachedBlockReader::ReadSlow(void* destination, size_t n)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    const size_t position = GetPosition();
    if (m_Cacher == nullptr || !CheckBounds(position, n))
    {
        if (n != 0)
            std::memset(out, 0, n);
        return;
    }
    size_t done = 0;
    while (done < n)
    {
        SetPosition(position + done);
        const size_t piece = std::min(n - done, size_t(m_CacheEnd - m_Cursor));
        if (m_OutOfBoundsRead || piece == 0)
        {
            // A block the cacher could not provide: nothing of it is taken for data.
            if (!m_OutOfBoundsRead)
                ReportOutOfBounds();
            std::memset(out + done, 0, n - done);
            return;
        }
        std::memcpy(out + done, m_Cursor, piece);
        m_Cursor += piece;
        done += piece;
    }
}

void CachedBlockReader::ReadDirect(void* destination, size_t n)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    if (n <= size_t(m_CacheEnd - m_Cursor))
    {
        if (n != 0)
            std::memcpy(out, m_Cursor, n);
        m_Cursor += n;
        return;
    }
    const size_t position = GetPosition();
    if (m_Cacher == nullptr || !CheckBounds(position, n))
    {
        std::memset(out, 0, n);
        return;
    }
    size_t done = 0;
    if (position % m_CacheSize != 0)
    {
        done = std::min(n, m_CacheSize - position % m_CacheSize);
        ReadSlow(out, done);
    }
    const size_t rest = n - done;
    const size_t length = m_Cacher->GetFileLength();
    const size_t at = position + done;
    const size_t beforeEnd = length > at ? length - at : 0;
    const size_t whole = std::min(rest, beforeEnd) / m_CacheSize * m_CacheSize;
    if (whole != 0 && !m_OutOfBoundsRead)
    {
        m_Cacher->DirectRead(out + done, at, whole);
        done += whole;
        SetPosition(at + whole);
    }
    while (done < n && !m_OutOfBoundsRead)
    {
        const size_t piece = std::min(n - done, m_CacheSize);
        ReadSlow(out + done, piece);
        done += piece;
    }
    if (done < n)
        std::memset(out + done, 0, n - done);
}

void CachedBlockReader::ReadAt(void* destination, size_t width, size_t position)
{
    SetPosition(position);
    if (m_OutOfBoundsRead)
    {
        std::memset(destination, 0, width);
        return;
    }
    Read(destination, width);
}

void CachedBlockReader::Skip(size_t n)
{
    if (n <= size_t(m_CacheEnd - m_Cursor))
    {
        m_Cursor += n;
        return;
    }
    const size_t position = GetPosition();
    if (m_Cacher == nullptr || !CheckBounds(position, n))
        return;
    SetPosition(position + n);
}

void CachedBlockReader::Align()
{
    const size_t padding = (4 - ((GetPosition() - m_MinimumPosition) & 3)) & 3;
    Skip(padding);
}

void CachedBlockReader::AttachResourceImages(const ResourceImageSource* const* groups, int count)
{
    m_ResourceImageGroups = groups;
    m_ResourceImageGroupCount = groups != nullptr ? count : 0;
    m_ResourceImage = nullptr;
}

void CachedBlockReader::SelectResourceImage(int group)
{
    m_ResourceImage = group >= 0 && group < m_ResourceImageGroupCount ? m_ResourceImageGroups[group] : nullptr;
}

const uint8_t* CachedBlockReader::FetchResourceImageData(size_t offset, size_t size)
{
    const uint8_t* data = m_ResourceImage != nullptr ? m_ResourceImage->GetResourceImageData() : nullptr;
    if (data != nullptr && offset <= m_ResourceImage->GetResourceImageSize() &&
        size <= m_ResourceImage->GetResourceImageSize() - offset)
        return data + offset;
    const std::string path = m_Cacher != nullptr ? m_Cacher->GetPathName() : std::string();
    const std::string message = "Resource image for '" + path + "' couldn't be loaded!";
    ErrorString(message.c_str());
    return nullptr;
}
