#pragma once
// The Veltrace scanner: one object per scan, cutting shader text into tokens. Its lexical
// states follow certain keywords, and the grammar relies on them.
#include <cstddef>
#include <string>

class ShaderErrors;

namespace Veltrace
{
struct TokenValue
{
    int integer = 0;
    float number = 0.0f;
    std::string text;
};

// Records "Parse error: <message>" as an error at the line.
void ReportParseError(ShaderErrors& errors, int line, const char* message);

class Scanner
{
public:
    Scanner(const char* text, size_t length, ShaderErrors& errors);
    // The next token code; 0 at the end, at a NUL byte and after a failure.
    int Next(TokenValue& value);
    int GetLine() const { return m_Line; }
    int GetState() const { return m_State; }

private:
    int Peek(size_t offset = 0) const;
    // Whether the text at the position starts with the word, ignoring case.
    bool MatchesIgnoreCase(const char* word, size_t length) const;
    bool AtEnd() const { return m_Pos >= m_Text.size(); }
    int Fail(const char* message);
    bool SkipBlockComment();
    bool ReadLineDirective();
    bool ReadMessageDirective(bool warning);
    size_t MatchKeyword(int& token, int& value, int& newState) const;
    int NextInColorMaterialMode(TokenValue& value);

    std::string m_Text;
    size_t m_Pos = 0;
    int m_Line = 1;
    int m_State = 0;
    bool m_Ended = false;
    ShaderErrors& m_Errors;
};
} // namespace Veltrace
