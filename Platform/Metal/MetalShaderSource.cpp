#include "Platform/Metal/MetalShaderSource.h"
#include <cctype>

namespace
{
bool IsIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A number token is not a name.
bool IsIdentifierStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

struct Token
{
    std::string text;
    int line;
};

// Index of the token that closes the bracket at `open`, or tokens.size(). Brackets are balanced
// by the time this runs.
size_t MatchingClose(const std::vector<Token>& tokens, size_t open)
{
    int depth = 0;
    for (size_t t = open; t < tokens.size(); ++t)
    {
        const char c = tokens[t].text[0];
        if (tokens[t].text.size() != 1)
            continue;
        depth += (c == '(' || c == '[' || c == '{') ? 1 : (c == ')' || c == ']' || c == '}') ? -1 : 0;
        if (depth == 0)
            return t;
    }
    return tokens.size();
}

bool IsAttributeWord(const std::vector<Token>& tokens, size_t t, const char* word)
{
    return t + 4 < tokens.size() && tokens[t].text == "[" && tokens[t + 1].text == "[" && tokens[t + 2].text == word;
}

// [[attribute(n)]] inside each struct body, by struct name.
std::vector<std::pair<std::string, std::vector<int>>> StructAttributes(const std::vector<Token>& tokens)
{
    std::vector<std::pair<std::string, std::vector<int>>> structs;
    for (size_t t = 0; t + 2 < tokens.size(); ++t)
    {
        if (tokens[t].text != "struct" || !IsIdentifierChar(tokens[t + 1].text[0]) || tokens[t + 2].text != "{")
            continue;
        const size_t end = MatchingClose(tokens, t + 2);
        std::vector<int> attributes;
        for (size_t a = t + 3; a < end; ++a)
            if (IsAttributeWord(tokens, a, "attribute") && a + 4 < end && tokens[a + 3].text == "(" &&
                std::isdigit(static_cast<unsigned char>(tokens[a + 4].text[0])) && tokens[a + 4].text.size() < 4)
                attributes.push_back(std::stoi(tokens[a + 4].text));
        structs.emplace_back(tokens[t + 1].text, std::move(attributes));
    }
    return structs;
}

// The attributes of the struct taken as [[stage_in]] in the argument list opening at `open`.
std::vector<int> StageInAttributes(const std::vector<Token>& tokens, size_t open,
                                   const std::vector<std::pair<std::string, std::vector<int>>>& structs)
{
    const size_t end = MatchingClose(tokens, open);
    for (size_t t = open + 3; t < end; ++t)
        if (IsAttributeWord(tokens, t, "stage_in"))
            for (const auto& s : structs)
                if (s.first == tokens[t - 2].text)
                    return s.second;
    return {};
}
} // namespace

MTLSourceCheck CheckMetalSource(const std::string& source)
{
    MTLSourceCheck result;
    std::vector<Token> tokens;
    std::string brackets;
    std::vector<int> bracketLines;
    int line = 1;
    const size_t n = source.size();
    for (size_t i = 0; i < n;)
    {
        const char c = source[i];
        if (c == '\n')
        {
            ++line;
            ++i;
        }
        else if (c == '/' && i + 1 < n && source[i + 1] == '/')
        {
            while (i < n && source[i] != '\n')
                ++i;
        }
        else if (c == '/' && i + 1 < n && source[i + 1] == '*')
        {
            const int start = line;
            i += 2;
            while (i + 1 < n && !(source[i] == '*' && source[i + 1] == '/'))
                line += source[i++] == '\n';
            if (i + 1 >= n)
            {
                result.error = "line " + std::to_string(start) + ": unterminated comment";
                return result;
            }
            i += 2;
        }
        else if (c == '"' || c == '\'')
        {
            const int start = line;
            ++i;
            while (i < n && source[i] != c && source[i] != '\n')
                i += source[i] == '\\' ? 2 : 1;
            if (i >= n || source[i] != c)
            {
                result.error = "line " + std::to_string(start) + ": unterminated literal";
                return result;
            }
            ++i;
        }
        else if (c == '#')
        {
            // Preprocessor lines are taken as they stand.
            while (i < n && source[i] != '\n')
                ++i;
        }
        else if (IsIdentifierChar(c))
        {
            size_t j = i;
            while (j < n && IsIdentifierChar(source[j]))
                ++j;
            tokens.push_back({source.substr(i, j - i), line});
            i = j;
        }
        else
        {
            if (c == '(' || c == '[' || c == '{')
            {
                brackets.push_back(c);
                bracketLines.push_back(line);
            }
            else if (c == ')' || c == ']' || c == '}')
            {
                const char open = c == ')' ? '(' : c == ']' ? '[' : '{';
                if (brackets.empty() || brackets.back() != open)
                {
                    result.error = "line " + std::to_string(line) + ": unexpected '" + std::string(1, c) + "'";
                    return result;
                }
                brackets.pop_back();
                bracketLines.pop_back();
            }
            if (!std::isspace(static_cast<unsigned char>(c)))
                tokens.push_back({std::string(1, c), line});
            ++i;
        }
    }
    if (!brackets.empty())
    {
        result.error = "line " + std::to_string(bracketLines.back()) + ": '" + std::string(1, brackets.back()) +
                       "' is never closed";
        return result;
    }

    // qualifier, return type, name, "(".
    const auto structs = StructAttributes(tokens);
    for (size_t t = 0; t + 3 < tokens.size(); ++t)
    {
        const std::string& q = tokens[t].text;
        MTLFunctionType type;
        if (q == "vertex")
            type = MTLFunctionTypeVertex;
        else if (q == "fragment")
            type = MTLFunctionTypeFragment;
        else if (q == "kernel")
            type = MTLFunctionTypeKernel;
        else
            continue;
        if (t > 0 && tokens[t - 1].text == ".")
            continue;
        if (!IsIdentifierStart(tokens[t + 1].text[0]) || !IsIdentifierStart(tokens[t + 2].text[0]) ||
            tokens[t + 3].text != "(")
            continue;
        for (const MTLSourceFunction& f : result.functions)
            if (f.name == tokens[t + 2].text)
            {
                result.error = "line " + std::to_string(tokens[t + 2].line) + ": redefinition of '" + f.name + "'";
                result.functions.clear();
                return result;
            }
        result.functions.push_back({tokens[t + 2].text, type,
                                    type == MTLFunctionTypeVertex ? StageInAttributes(tokens, t + 3, structs)
                                                                  : std::vector<int>()});
    }
    result.ok = true;
    return result;
}
