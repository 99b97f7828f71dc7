#include "Runtime/Player/WebService/EventList.h"
#include <cinttypes>
#include <cstring>
#include "Runtime/Player/WebService/DataBlockEvent.h"

EventList::~EventList()
{
    Clear();
}

void EventList::Append(DataBlockEvent* event)
{
    if (m_Events.size() == m_Events.capacity())
        m_Events.reserve(m_Events.empty() ? 1 : m_Events.capacity() * 2);
    m_Events.push_back(event);
    if (event->flags & DataBlockEvent::kFlagged)
        ++m_FlaggedCount;
}

void EventList::RemoveFirst(size_t count)
{
    if (count > m_Events.size())
        count = m_Events.size();
    for (size_t i = 0; i < count; ++i)
    {
        if (m_Events[i]->flags & DataBlockEvent::kFlagged)
            --m_FlaggedCount;
        m_Events[i]->Release();
    }
    m_Events.erase(m_Events.begin(), m_Events.begin() + static_cast<ptrdiff_t>(count));
}

void EventList::Clear()
{
    for (DataBlockEvent* event : m_Events)
        event->Release();
    m_Events.clear();
    m_FlaggedCount = 0;
}

size_t EventList::ToJsonArray(size_t count, std::string& text, int32_t& flagged) const
{
    if (count > m_Events.size())
        count = m_Events.size();
    text = "[";
    size_t written = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const DataBlockEvent& event = *m_Events[i];
        if (event.text.empty())
            continue;
        if (written != 0)
            text += ",";
        text += event.text;
        ++written;
        if (event.flags & DataBlockEvent::kFlagged)
            ++flagged;
    }
    text += "]";
    return written;
}

bool EventList::WriteLines(FILE* file) const
{
    if (m_Events.empty())
        return false;
    for (const DataBlockEvent* event : m_Events)
    {
        // The text as bytes: a NUL read from a damaged file must not cut it short.
        if (event->flags != 0 && fprintf(file, "(%u)", event->flags) < 0)
            return false;
        if (fwrite(event->text.data(), 1, event->text.size(), file) != event->text.size() || fputc('\n', file) == EOF)
            return false;
    }
    return true;
}

bool EventList::ReadFromFile(FILE* file, char* buffer, uint32_t length)
{
    if (buffer == nullptr || length == 0)
        return false;
    Clear();
    if (fseek(file, 0, SEEK_END) != 0)
        return false;
    const long size = ftell(file);
    if (size <= 0 || fseek(file, 0, SEEK_SET) != 0)
        return false;
    std::string carry;
    long remaining = size;
    while (remaining > 0)
    {
        const size_t wanted = remaining < static_cast<long>(length) ? static_cast<size_t>(remaining) : length;
        const size_t got = fread(buffer, 1, wanted, file);
        if (got == 0)
            return false;
        ParseChunk(buffer, got, carry);
        remaining -= static_cast<long>(got);
    }
    return true;
}

void EventList::ParseChunk(const char* data, size_t length, std::string& carry)
{
    const char* end = data + length;
    while (data < end)
    {
        const char* lineFeed = static_cast<const char*>(memchr(data, '\n', static_cast<size_t>(end - data)));
        if (lineFeed == nullptr)
        {
            carry.append(data, end);
            return;
        }
        carry.append(data, lineFeed);
        ParseLine(carry);
        carry.clear();
        data = lineFeed + 1;
    }
}

bool EventList::ParseLine(const std::string& line)
{
    if (line.empty())
        return false;
    uint32_t flags = 0;
    std::string text = line;
    const size_t close = line.find(')');
    unsigned parsed = 0;
    int consumed = 0;
    if (line[0] == '(' && close != std::string::npos &&
        sscanf(line.c_str(), "(%u)%n", &parsed, &consumed) == 1 && consumed > 0)
    {
        flags = parsed;
        text = line.substr(close + 1);
    }
    Append(DataBlockEvent::Create(text, flags));
    return true;
}
