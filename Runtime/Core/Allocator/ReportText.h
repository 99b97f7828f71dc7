#pragma once
// Text built in storage the caller provides: the out-of-memory report must not need the heap.
#include <cstdarg>
#include <cstddef>
#include <cstdio>

class ReportText
{
public:
    ReportText(char* storage, size_t capacity) : m_Data(storage), m_Capacity(capacity), m_Length(0)
    {
        if (m_Capacity > 0)
            m_Data[0] = '\0';
    }

    // Appends printf-style; text past the capacity is cut.
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        if (m_Length + 1 >= m_Capacity)
            return;
        va_list args;
        va_start(args, format);
        int written = std::vsnprintf(m_Data + m_Length, m_Capacity - m_Length, format, args);
        va_end(args);
        if (written > 0)
            m_Length += static_cast<size_t>(written) < m_Capacity - m_Length ? static_cast<size_t>(written)
                                                                             : m_Capacity - m_Length - 1;
    }

    const char* c_str() const { return m_Data; }
    size_t size() const { return m_Length; }

private:
    char* m_Data;
    size_t m_Capacity;
    size_t m_Length;
};
