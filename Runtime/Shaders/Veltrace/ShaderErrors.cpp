#include "Runtime/Shaders/Veltrace/ShaderErrors.h"

bool ShaderErrorOrder::operator()(const ShaderError& a, const ShaderError& b) const
{
    if (a.warning != b.warning)
        return !a.warning;
    if (int c = a.file.compare(b.file))
        return c < 0;
    if (a.line != b.line)
        return a.line < b.line;
    if (a.platform != b.platform)
        return a.platform < b.platform;
    return a.message < b.message;
}

void ShaderErrors::AddError(const std::string& message, int line, bool warning, bool keep)
{
    ShaderError error;
    error.message = message;
    error.line = line;
    error.warning = warning;
    error.keep = keep;
    m_Errors.insert(error);
}

bool ShaderErrors::HasErrors() const
{
    for (const ShaderError& error : m_Errors)
        if (!error.warning)
            return true;
    return false;
}

void ShaderErrors::RemoveTransient()
{
    for (auto it = m_Errors.begin(); it != m_Errors.end();)
        it = it->keep ? std::next(it) : m_Errors.erase(it);
}
