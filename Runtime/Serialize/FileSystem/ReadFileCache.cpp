#include "Runtime/Serialize/FileSystem/ReadFileCache.h"
#include "Runtime/Core/Logging/LogAssert.h"

ReadFileCache::ReadFileCache() : m_LastUse(), m_UseCounter(0) {}

ReadFileCache::~ReadFileCache() { CloseAll(); }

void ReadFileCache::Free(int slot)
{
    m_Files[slot].Close();
    m_Paths[slot].clear();
    m_LastUse[slot] = 0;
}

File* ReadFileCache::Get(const std::string& path)
{
    ++m_UseCounter;
    for (int i = 0; i < kSlotCount; ++i)
    {
        if (m_LastUse[i] != 0 && m_Paths[i] == path)
        {
            m_LastUse[i] = m_UseCounter;
            return &m_Files[i];
        }
    }
    int oldest = 0;
    for (int i = 1; i < kSlotCount; ++i)
        if (m_LastUse[i] < m_LastUse[oldest])
            oldest = i;
    if (m_Files[oldest].IsOpen())
        m_Files[oldest].Close();
    if (m_Files[oldest].Open(path.c_str(), kFileRead, 0))
    {
        m_LastUse[oldest] = m_UseCounter;
        m_Paths[oldest] = path;
        return &m_Files[oldest];
    }
    std::string message = "Could not open file " + path + " for read";
    DebugLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogModeError);
    Free(oldest);
    return nullptr;
}

void ReadFileCache::Close(const std::string& path)
{
    for (int i = 0; i < kSlotCount; ++i)
        if (m_LastUse[i] != 0 && m_Paths[i] == path)
            Free(i);
}

void ReadFileCache::CloseAll()
{
    for (int i = 0; i < kSlotCount; ++i)
        Free(i);
}

bool ReadFileCache::Holds(const std::string& path) const
{
    for (int i = 0; i < kSlotCount; ++i)
        if (m_LastUse[i] != 0 && m_Paths[i] == path)
            return true;
    return false;
}
