#pragma once
// The read cursor of the stream passes: it sees the cacher's data as equal-sized blocks,
// keeps one locked, serves values that fit the locked block inline and crosses block ends
// on a slow path. Nothing outside the readable range is ever delivered: the first read or
// repositioning that would leave it is reported, and from then on every read of this
// cursor delivers zero bytes and the cursor stays where it was.
#include <cstddef>
#include <cstdint>
#include <cstring>

class CacheReaderBase;
class ResourceImageSource;

class CachedBlockReader
{
public:
    CachedBlockReader();
    ~CachedBlockReader();
    CachedBlockReader(const CachedBlockReader&) = delete;
    CachedBlockReader& operator=(const CachedBlockReader&) = delete;

    // The readable range is [start, start + size) of the cacher's data.
    void InitRead(CacheReaderBase& cacher, size_t start, size_t size);
    // Answers the absolute position, checks it and lets the block go.
    size_t EndReading();

    void SetPosition(size_t position);
    size_t GetPosition() const { return size_t(m_Cursor - m_CacheStart) + m_BlockPosition; }

    void Read(void* destination, size_t n)
    {
        if (n <= size_t(m_CacheEnd - m_Cursor))
        {
            if (n != 0)
                std::memcpy(destination, m_Cursor, n);
            m_Cursor += n;
        }
        else
            ReadDirect(destination, n);
    }
    template <class T>
    void Read(T& value)
    {
        Read(&value, sizeof(T));
    }
    // n bytes that may span the block end.
    void ReadSlow(void* destination, size_t n);
    // n bytes of any size; whole blocks come straight from the cacher.
    void ReadDirect(void* destination, size_t n);
    // One value of 1, 2, 4 or 8 bytes at an absolute position.
    void ReadAt(void* destination, size_t width, size_t position);

    void Skip(size_t n);
    // To the next multiple of 4 counted from the start of the range.
    void Align();

    size_t GetRangeStart() const { return m_MinimumPosition; }
    size_t GetRangeEnd() const { return m_MaximumPosition; }
    bool IsOutOfBounds() const { return m_OutOfBoundsRead; }
    // For a refusal already reported by the caller: nothing more is delivered.
    void MarkOutOfBounds();
    CacheReaderBase* GetCacher() const { return m_Cacher; }

    // The resource images of the file being read, by group; null entries for missing ones.
    void AttachResourceImages(const ResourceImageSource* const* groups, int count);
    // The image the next array payload is taken from (null: none, also for a missing group).
    void SelectResourceImage(int group);
    void ClearResourceImage() { m_ResourceImage = nullptr; }
    const ResourceImageSource* GetResourceImage() const { return m_ResourceImage; }
    // The address of [offset, offset + size) in the resource image; null (reported) when
    // there is no loaded image or it does not hold those bytes.
    const uint8_t* FetchResourceImageData(size_t offset, size_t size);

private:
    static constexpr size_t kNoBlock = ~size_t(0);

    bool CheckBounds(size_t position, size_t n);
    void ReportOutOfBounds();
    void LockBlock(size_t block);
    void UnlockBlock();
    void Fail();

    uint8_t* m_Cursor;
    uint8_t* m_CacheStart;
    uint8_t* m_CacheEnd;
    CacheReaderBase* m_Cacher;
    size_t m_Block;
    // Absolute position of the locked block's first byte.
    size_t m_BlockPosition;
    size_t m_CacheSize;
    size_t m_MinimumPosition;
    size_t m_MaximumPosition;
    bool m_OutOfBoundsRead;
    const ResourceImageSource* m_ResourceImage;
    const ResourceImageSource* const* m_ResourceImageGroups;
    int m_ResourceImageGroupCount;
};
