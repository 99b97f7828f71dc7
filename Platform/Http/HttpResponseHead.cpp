#include "Platform/Http/HttpResponseHead.h"
#include "Platform/Http/HttpText.h"

bool HttpResponseHead::AddLine(const char* data, size_t size)
{
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();

    if (line.compare(0, 5, "HTTP/") == 0)
    {
        m_StatusCode = ParseHttpStatusCode(line);
        m_Fields.clear();
        m_StatusSeen = true;
        return false;
    }
    if (!m_StatusSeen)
        return false;
    if (line.empty())
    {
        // The head is done: lines after it (trailers) or an interim answer's blank line start
        // nothing until the next status line.
        m_StatusSeen = false;
        return !(m_StatusCode >= 100 && m_StatusCode < 200);
    }
    if ((line[0] == ' ' || line[0] == '\t') && !m_Fields.empty())
    {
        // One blank joins the pieces; an empty piece or an empty value adds none.
        const std::string more = HttpTrim(line);
        std::string& value = m_Fields.back().value;
        if (!more.empty())
            value += value.empty() ? more : " " + more;
        return false;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
        return false;
    // A line without a name (blanks or a stray CR before the colon) is no field.
    std::string name = HttpTrim(line.substr(0, colon));
    if (!name.empty())
        m_Fields.push_back(HttpHeaderField{std::move(name), HttpTrim(line.substr(colon + 1))});
    return false;
}

void HttpResponseHead::Clear()
{
    *this = HttpResponseHead();
}

int ParseHttpStatusCode(const std::string& statusLine)
{
    const size_t space = statusLine.find(' ');
    if (space == std::string::npos)
        return 0;
    size_t at = space + 1;
    while (at < statusLine.size() && (statusLine[at] == ' ' || statusLine[at] == '\t'))
        ++at;
    int code = 0;
    for (; at < statusLine.size() && statusLine[at] >= '0' && statusLine[at] <= '9'; ++at)
    {
        // Status codes have three digits; a longer number is no status.
        if (code > 99999)
            return 0;
        code = code * 10 + (statusLine[at] - '0');
    }
    return code;
}

int64_t ParseHttpContentLength(const std::string* value)
{
    if (value == nullptr || value->empty() || value->size() > 18)
        return -1;
    int64_t length = 0;
    for (char c : *value)
    {
        if (c < '0' || c > '9')
            return -1;
        length = length * 10 + (c - '0');
    }
    return length;
}

bool IsHttpRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}
