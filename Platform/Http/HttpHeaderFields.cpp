#include "Platform/Http/HttpHeaderFields.h"
#include <algorithm>
#include "Platform/Http/HttpText.h"

void HttpHeaderFields::Set(const std::string& name, const std::string& value)
{
    for (HttpHeaderField& field : m_Fields)
    {
        if (HttpEqualsIgnoringCase(field.name, name))
        {
            field.value = value;
            return;
        }
    }
    m_Fields.push_back(HttpHeaderField{name, value});
}

void HttpHeaderFields::Add(const std::string& name, const std::string& value)
{
    for (HttpHeaderField& field : m_Fields)
    {
        if (HttpEqualsIgnoringCase(field.name, name))
        {
            field.value += ", ";
            field.value += value;
            return;
        }
    }
    m_Fields.push_back(HttpHeaderField{name, value});
}

void HttpHeaderFields::Remove(const std::string& name)
{
    m_Fields.erase(std::remove_if(m_Fields.begin(), m_Fields.end(),
                                  [&name](const HttpHeaderField& field)
                                  { return HttpEqualsIgnoringCase(field.name, name); }),
                   m_Fields.end());
}

const std::string* HttpHeaderFields::Find(const std::string& name) const
{
    for (const HttpHeaderField& field : m_Fields)
    {
        if (HttpEqualsIgnoringCase(field.name, name))
            return &field.value;
    }
    return nullptr;
}
