#pragma once
// An ordered list of HTTP header fields. Names compare without regard to ASCII case, as
// HTTP has it; the first spelling of a name is the one kept.
#include <cstddef>
#include <string>
#include <vector>

struct HttpHeaderField
{
    std::string name;
    std::string value;
};

class HttpHeaderFields
{
public:
    // Replaces the value of a field of that name, or appends the field.
    void Set(const std::string& name, const std::string& value);
    // Appends to a field of that name with ", " (how repeated response fields combine),
    // or appends the field.
    void Add(const std::string& name, const std::string& value);
    void Remove(const std::string& name);
    // Null when there is no such field.
    const std::string* Find(const std::string& name) const;

    size_t size() const { return m_Fields.size(); }
    bool empty() const { return m_Fields.empty(); }
    std::vector<HttpHeaderField>::const_iterator begin() const { return m_Fields.begin(); }
    std::vector<HttpHeaderField>::const_iterator end() const { return m_Fields.end(); }

private:
    std::vector<HttpHeaderField> m_Fields;
};
