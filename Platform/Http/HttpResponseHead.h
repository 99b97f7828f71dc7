#pragma once
// The head of an answer as the transfer library hands it over, one line at a time: every
// status line starts a new head (redirects and interim answers bring their own), folded
// lines join the field before them, and the blank line ends the head. Interim (1xx) heads
// are passed over; the head of the final answer is what is kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "Platform/Http/HttpHeaderFields.h"

class HttpResponseHead
{
public:
    // One line, its line break still on it or not. True at the blank line that ends the head
    // of a final answer; lines before the first status line are ignored.
    bool AddLine(const char* data, size_t size);
    void Clear();

    int GetStatusCode() const { return m_StatusCode; }
    // As they arrived, names and values without their surrounding white space.
    const std::vector<HttpHeaderField>& GetFields() const { return m_Fields; }

private:
    int m_StatusCode = 0;
    bool m_StatusSeen = false;
    std::vector<HttpHeaderField> m_Fields;
};

// The status code of a status line ("HTTP/1.1 200 OK"): the digits after the first space,
// 0 when there are none or they do not fit.
int ParseHttpStatusCode(const std::string& statusLine);
// The announced body length; -1 when missing or not a plain decimal number.
int64_t ParseHttpContentLength(const std::string* value);
bool IsHttpRedirectStatus(int status);
