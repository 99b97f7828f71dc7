#pragma once
// The name of the shader being parsed or checked; the messages of parsing and building quote it.
#include <string>

const std::string& GetCurrentShaderName();
void SetCurrentShaderName(const std::string& name);

// Saves the name and puts it back when it goes out of scope.
class CurrentShaderNameScope
{
public:
    CurrentShaderNameScope() : m_Saved(GetCurrentShaderName()) {}
    ~CurrentShaderNameScope() { SetCurrentShaderName(m_Saved); }
    CurrentShaderNameScope(const CurrentShaderNameScope&) = delete;
    CurrentShaderNameScope& operator=(const CurrentShaderNameScope&) = delete;

private:
    std::string m_Saved;
};
