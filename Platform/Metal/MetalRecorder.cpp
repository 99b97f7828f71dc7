#include "Platform/Metal/MetalRecorder.h"
#include <utility>

void MTLRecorder::Record(const char* call, uint64_t object, std::string detail)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.push_back({call, object, std::move(detail), false});
}

void MTLRecorder::ValidationError(const char* call, uint64_t object, std::string reason)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.push_back({call, object, std::move(reason), true});
    ++m_ErrorCount;
}

std::vector<MTLRecordEntry> MTLRecorder::Entries() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Entries;
}

std::vector<std::string> MTLRecorder::Errors() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> errors;
    for (const MTLRecordEntry& e : m_Entries)
        if (e.error)
            errors.push_back(e.call + ": " + e.detail);
    return errors;
}

size_t MTLRecorder::ErrorCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ErrorCount;
}

void MTLRecorder::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.clear();
    m_ErrorCount = 0;
}

uint64_t MTLRecorder::NextObjectNumber()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_NextObject++;
}

std::string MTLArg(const char* key, long long value)
{
    return std::string(key) + "=" + std::to_string(value) + " ";
}

std::string MTLArg(const char* key, const std::string& value)
{
    return std::string(key) + "=" + value + " ";
}
