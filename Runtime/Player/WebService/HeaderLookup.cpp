#include "Runtime/Player/WebService/HeaderLookup.h"
#include "Runtime/Player/WebService/WebRequestJob.h"

std::string ToUpperCopy(const std::string& text)
{
    std::string copy = text;
    for (char& c : copy)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return copy;
}

bool FindHeaderValue(const WebRequestHeaderMap& headers, const std::string& key, std::string& value)
{
    if (headers.empty())
        return false;
    WebRequestHeaderMap::const_iterator found = headers.find(key);
    if (found == headers.end())
    {
        const std::string upperKey = ToUpperCopy(key);
        for (found = headers.begin(); found != headers.end(); ++found)
        {
            if (ToUpperCopy(found->first) == upperKey)
                break;
        }
    }
    if (found == headers.end())
        return false;
    value = found->second;
    return true;
}

bool GetResponseHeader(const WebRequestJob& job, const std::string& name, std::string& value)
{
    return FindHeaderValue(job.responseHeaders, name, value);
}

bool GetRequestHeader(const WebRequestJob& job, const std::string& name, std::string& value)
{
    return FindHeaderValue(job.requestHeaders, name, value);
}
