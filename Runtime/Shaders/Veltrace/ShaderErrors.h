#pragma once
// The ordered list of diagnostics of parsing and building a shader.
#include <set>
#include <string>

struct ShaderError
{
    std::string message;
    std::string messageDetails;
    std::string file;
    int platform = -1;
    int line = -1;
    bool warning = false;
    bool keep = false;
};

// Errors before warnings, then file, line, platform and message.
struct ShaderErrorOrder
{
    bool operator()(const ShaderError& a, const ShaderError& b) const;
};

class ShaderErrors
{
public:
    using ErrorSet = std::set<ShaderError, ShaderErrorOrder>;

    // Inserts the record unless an equal one is present.
    void AddError(const std::string& message, int line, bool warning, bool keep = false);
    bool HasErrors() const;
    void RemoveTransient();
    void Clear() { m_Errors.clear(); }
    const ErrorSet& GetErrors() const { return m_Errors; }

private:
    ErrorSet m_Errors;
};
