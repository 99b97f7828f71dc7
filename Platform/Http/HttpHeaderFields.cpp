#include "Platform/Http/HttpHeaderFields.h"
#include <algorithm>

bool HttpNamesEqual(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

void HttpHeaderFields::Set(const std::string& name, const std::string& value)
{
    for (HttpHeaderField& field : m_Fields)
    {
        if (HttpNamesEqual(field.name, name))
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
        if (HttpNamesEqual(field.name, name))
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
                                  [&name](const HttpHeaderField& field) { return HttpNamesEqual(field.name, name); }),
                   m_Fields.end());
}

const std::string* HttpHeaderFields::Find(const std::string& name) const
{
    for (const HttpHeaderField& field : m_Fields)
    {
        if (HttpNamesEqual(field.name, name))
            return &field.value;
    }
    return nullptr;
}
