#include "Platform/ProceduralTextureKit/KitAssembly.h"
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

namespace ptk
{
int ComponentCount(int32_t valueType)
{
    switch (valueType)
    {
    case kFloat1: case kInt1: return 1;
    case kFloat2: case kInt2: return 2;
    case kFloat3: case kInt3: return 3;
    case kFloat4: case kInt4: return 4;
    default: return 0;
    }
}

bool IsIntegerType(int32_t valueType)
{
    return valueType == kInt1 || valueType == kInt2 || valueType == kInt3 || valueType == kInt4;
}

namespace
{
struct ValueTypeName
{
    const char* name;
    int32_t type;
};
const ValueTypeName kValueTypes[] = {
    {"float1", kFloat1}, {"float2", kFloat2}, {"float3", kFloat3}, {"float4", kFloat4}, {"int1", kInt1},
    {"int2", kInt2},     {"int3", kInt3},     {"int4", kInt4},     {"image", kImage},
};

class Reader
{
public:
    Reader(const char* text, size_t size, Assembly& out, std::string& error)
        : m_Text(text), m_Size(size), m_Out(out), m_Error(error)
    {
    }

    bool Run()
    {
        bool sawHeader = false;
        AssemblyGraph* graph = nullptr;
        int defaultLog2Width = 8, defaultLog2Height = 8;
        bool sawSize = false;
        std::vector<std::string> words;
        while (NextLine(words))
        {
            if (words.empty())
                continue;
            const std::string& keyword = words[0];
            if (!sawHeader)
            {
                if (keyword != "procedural-assembly" || words.size() != 2)
                    return Fail("expected \"procedural-assembly 1\" first");
                if (words[1] != "1")
                    return Fail("unsupported assembly version " + words[1]);
                sawHeader = true;
                continue;
            }
            if (keyword == "graph")
            {
                if (graph)
                    return Fail("graph inside graph " + graph->name + " (missing end)");
                if (words.size() != 2 || !ValidName(words[1]))
                    return Fail("expected graph <name>");
                for (const AssemblyGraph& g : m_Out.graphs)
                    if (g.name == words[1])
                        return Fail("graph " + words[1] + " defined twice");
                if (int(m_Out.graphs.size()) >= kMaxGraphs)
                    return Fail("too many graphs");
                m_Out.graphs.emplace_back();
                graph = &m_Out.graphs.back();
                graph->name = words[1];
                defaultLog2Width = defaultLog2Height = 8;
                sawSize = false;
                continue;
            }
            if (!graph)
                return Fail(keyword + " outside a graph");
            if (keyword == "end")
            {
                if (words.size() != 1)
                    return Fail("unexpected words after end");
                if (!FinishGraph(*graph, defaultLog2Width, defaultLog2Height))
                    return false;
                graph = nullptr;
            }
            else if (keyword == "size")
            {
                if (sawSize || !graph->outputs.empty())
                    return Fail("size must come once, before the outputs");
                if (words.size() != 3 || !ParseSize(words[1], defaultLog2Width) || !ParseSize(words[2], defaultLog2Height))
                    return Fail("expected size <log2 width> <log2 height>, each 0 to " + std::to_string(kMaxLog2Size));
                sawSize = true;
            }
            else if (keyword == "input")
            {
                if (!ReadInput(*graph, words))
                    return false;
            }
            else if (keyword == "output")
            {
                if (!ReadOutput(*graph, words))
                    return false;
            }
            else
                return Fail("unknown keyword " + keyword);
        }
        if (!sawHeader)
            return Fail("empty assembly");
        if (graph)
            return Fail("graph " + graph->name + " has no end");
        if (m_Out.graphs.empty())
            return Fail("no graph");
        return true;
    }

private:
    bool NextLine(std::vector<std::string>& words)
    {
        words.clear();
        if (m_Pos >= m_Size)
            return false;
        ++m_Line;
        size_t end = m_Pos;
        while (end < m_Size && m_Text[end] != '\n')
            ++end;
        std::string line(m_Text + m_Pos, end - m_Pos);
        m_Pos = end < m_Size ? end + 1 : end;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t i = 0;
        while (i < line.size())
        {
            const char c = line[i];
            if (c == ' ' || c == '\t')
            {
                ++i;
                continue;
            }
            // A '#' opens a comment at the start of a line or followed by a blank; elsewhere
            // it starts a colour.
            if (c == '#' && (words.empty() || i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t'))
                break;
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t')
                ++j;
            words.emplace_back(line, i, j - i);
            i = j;
        }
        return true;
    }

    bool Fail(const std::string& message)
    {
        m_Error = "line " + std::to_string(m_Line) + ": " + message;
        return false;
    }

    static bool ValidName(const std::string& name)
    {
        if (name.empty() || name.size() > size_t(kMaxNameLength))
            return false;
        for (char c : name)
            if (static_cast<unsigned char>(c) < 0x21 || c == 0x7F)
                return false;
        return true;
    }

    static bool ParseInteger(const std::string& word, long long low, long long high, long long& value)
    {
        if (word.empty() || word.size() > 20)
            return false;
        char* end = nullptr;
        errno = 0;
        const long long v = std::strtoll(word.c_str(), &end, 10);
        if (errno != 0 || end != word.c_str() + word.size() || v < low || v > high)
            return false;
        value = v;
        return true;
    }

    static bool ParseSize(const std::string& word, int& log2)
    {
        long long v = 0;
        if (!ParseInteger(word, 0, kMaxLog2Size, v))
            return false;
        log2 = int(v);
        return true;
    }

    static bool ParseFloat(const std::string& word, float& value)
    {
        if (word.empty() || word.size() > 64)
            return false;
        char* end = nullptr;
        errno = 0;
        const float v = std::strtof(word.c_str(), &end);
        if (end != word.c_str() + word.size() || !std::isfinite(v))
            return false;
        value = v;
        return true;
    }

    bool ReadInput(AssemblyGraph& graph, const std::vector<std::string>& words)
    {
        if (words.size() < 4)
            return Fail("expected input <uid> <name> <type> [values]");
        AssemblyInput input;
        long long uid = 0;
        if (!ParseInteger(words[1], 1, 0xFFFFFFFFll, uid))
            return Fail("input UID must be 1 to 4294967295");
        input.uid = uint32_t(uid);
        if (!ValidName(words[2]))
            return Fail("bad input name");
        input.name = words[2];
        bool known = false;
        for (const ValueTypeName& t : kValueTypes)
            if (words[3] == t.name)
            {
                input.valueType = t.type;
                known = true;
            }
        if (!known)
            return Fail("unknown value type " + words[3]);
        const size_t given = words.size() - 4;
        const int components = ComponentCount(input.valueType);
        if (given != 0 && given != size_t(components))
            return Fail("input " + input.name + " takes " + std::to_string(components) + " values");
        for (size_t i = 0; i < given; ++i)
        {
            if (!ParseFloat(words[4 + i], input.value[i]))
                return Fail("bad value " + words[4 + i]);
            if (IsIntegerType(input.valueType) &&
                (input.value[i] != std::trunc(input.value[i]) || std::fabs(input.value[i]) > 2147483520.0f))
                return Fail("integer input " + input.name + " needs whole values");
        }
        if (!m_InputUIDs.insert(input.uid).second)
            return Fail("input UID " + words[1] + " used twice");
        for (const AssemblyInput& other : graph.inputs)
            if (other.name == input.name)
                return Fail("input " + input.name + " defined twice");
        if (input.name == "$outputsize" && input.valueType != kInt2)
            return Fail("$outputsize must be int2");
        if (int(graph.inputs.size()) >= kMaxInputsPerGraph)
            return Fail("too many inputs");
        graph.inputs.push_back(input);
        return true;
    }

    const AssemblyInput* FindInput(const AssemblyGraph& graph, const std::string& name) const
    {
        for (const AssemblyInput& input : graph.inputs)
            if (input.name == name)
                return &input;
        return nullptr;
    }

    bool ReadColour(const AssemblyGraph& graph, const std::string& word, Operand& operand)
    {
        if (word.size() > 1 && word[0] == '#')
        {
            const size_t digits = word.size() - 1;
            if (digits != 6 && digits != 8)
                return Fail("colour " + word + " needs 6 or 8 hex digits");
            for (size_t k = 0; k < digits / 2; ++k)
            {
                const std::string pair = word.substr(1 + 2 * k, 2);
                char* end = nullptr;
                const long v = std::strtol(pair.c_str(), &end, 16);
                if (end != pair.c_str() + 2)
                    return Fail("bad colour " + word);
                operand.literal[k] = float(v) / 255.0f;
            }
            if (digits == 6)
                operand.literal[3] = 1.0f;
            return true;
        }
        const AssemblyInput* input = FindInput(graph, word);
        if (!input)
            return Fail("no input " + word);
        if (input->valueType > kFloat4)
            return Fail("colour input " + word + " must be float1 to float4");
        operand.inputUID = input->uid;
        return true;
    }

    bool ReadOutput(AssemblyGraph& graph, const std::vector<std::string>& words)
    {
        if (words.size() < 5)
            return Fail("expected output <uid> <name> <fill> <operands>");
        AssemblyOutput output;
        long long uid = 0;
        if (!ParseInteger(words[1], 1, 0xFFFFFFFFll, uid))
            return Fail("output UID must be 1 to 4294967295");
        output.uid = uint32_t(uid);
        if (!ValidName(words[2]))
            return Fail("bad output name");
        output.name = words[2];
        const std::string& fill = words[3];
        if (fill == "colour")
        {
            if (words.size() != 5)
                return Fail("expected output <uid> <name> colour <colour>");
            output.fill = kFillColour;
            if (!ReadColour(graph, words[4], output.a))
                return false;
        }
        else if (fill == "gradient")
        {
            if (words.size() != 7 || (words[6] != "horizontal" && words[6] != "vertical"))
                return Fail("expected output <uid> <name> gradient <from> <to> horizontal|vertical");
            output.fill = kFillGradient;
            if (!ReadColour(graph, words[4], output.a) || !ReadColour(graph, words[5], output.b))
                return false;
            output.vertical = words[6] == "vertical";
        }
        else if (fill == "checker")
        {
            if (words.size() != 7)
                return Fail("expected output <uid> <name> checker <cells> <colour> <colour>");
            output.fill = kFillChecker;
            long long cells = 0;
            if (ParseInteger(words[4], 1, kMaxCheckerCells, cells))
                output.cells.literal[0] = float(cells);
            else
            {
                const AssemblyInput* input = FindInput(graph, words[4]);
                if (!input || input->valueType != kInt1)
                    return Fail("checker cells must be 1 to " + std::to_string(kMaxCheckerCells) + " or an int1 input");
                output.cells.inputUID = input->uid;
            }
            if (!ReadColour(graph, words[5], output.a) || !ReadColour(graph, words[6], output.b))
                return false;
        }
        else if (fill == "image")
        {
            if (words.size() != 5)
                return Fail("expected output <uid> <name> image <image input>");
            const AssemblyInput* input = FindInput(graph, words[4]);
            if (!input || input->valueType != kImage)
                return Fail("no image input " + words[4]);
            output.fill = kFillImage;
            output.a.inputUID = input->uid;
        }
        else
            return Fail("unknown fill " + fill);
        if (!m_OutputUIDs.insert(output.uid).second)
            return Fail("output UID " + words[1] + " used twice");
        if (int(graph.outputs.size()) >= kMaxOutputsPerGraph)
            return Fail("too many outputs");
        graph.outputs.push_back(output);
        return true;
    }

    bool FinishGraph(AssemblyGraph& graph, int log2Width, int log2Height)
    {
        if (graph.outputs.empty())
            return Fail("graph " + graph.name + " has no output");
        const AssemblyInput* size = FindInput(graph, "$outputsize");
        for (AssemblyOutput& output : graph.outputs)
        {
            output.log2Width = log2Width;
            output.log2Height = log2Height;
            output.sizeInputUID = size ? size->uid : 0;
        }
        return true;
    }

    const char* m_Text;
    size_t m_Size;
    size_t m_Pos = 0;
    int m_Line = 0;
    Assembly& m_Out;
    std::string& m_Error;
    std::set<uint32_t> m_InputUIDs, m_OutputUIDs;
};
} // namespace

bool ReadAssembly(const void* data, size_t size, Assembly& assembly, std::string& error)
{
    assembly = Assembly();
    error.clear();
    if (!data || size == 0)
    {
        error = "empty assembly";
        return false;
    }
    if (std::memchr(data, 0, size) != nullptr)
    {
        error = "assembly text holds a NUL byte";
        return false;
    }
    Reader reader(static_cast<const char*>(data), size, assembly, error);
    if (!reader.Run())
    {
        assembly = Assembly();
        return false;
    }
    return true;
}
} // namespace ptk
