#include "Platform/Posix/FramedTextFile.h"
#include <cstdint>
#include "Platform/Posix/TextFields.h"

namespace
{
const char kClosingPrefix[] = "end ";

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}
} // namespace

std::string ParseFramedText(std::string_view content, const FramedTextFormat& format,
                            const std::function<std::string(std::string_view line)>& parseRecord)
{
    const std::string_view header = format.headerLine;
    const std::string_view headerPrefix = header.substr(0, header.rfind(' ') + 1);
    size_t position = 0;
    int lineNumber = 0;
    size_t records = 0;
    bool sawClosing = false;
    while (position < content.size())
    {
        const size_t lineEnd = content.find('\n', position);
        if (lineEnd == std::string_view::npos)
            return "line " + std::to_string(lineNumber + 1) + " is not terminated";
        const std::string_view line = content.substr(position, lineEnd - position);
        position = lineEnd + 1;
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (sawClosing)
            return where + "text after the closing line";
        if (lineNumber == 1)
        {
            if (line != header)
                return where + (StartsWith(line, headerPrefix) ? std::string("unsupported format version")
                                                               : std::string("not ") + format.fileKind);
            continue;
        }
        if (StartsWith(line, kClosingPrefix))
        {
            uint64_t count = 0;
            if (!ParseWholeField(line.substr(sizeof(kClosingPrefix) - 1), &count))
                return where + "bad " + format.recordName + " count";
            if (count != records)
                return where + "the file announces " + std::to_string(count) + " " + format.recordsName +
                       " but holds " + std::to_string(records);
            sawClosing = true;
            continue;
        }
        const std::string problem = parseRecord(line);
        if (!problem.empty())
            return where + problem;
        ++records;
    }
    if (lineNumber == 0)
        return "the file is empty";
    if (!sawClosing)
        return "the file ends before its closing line";
    return std::string();
}

void AppendFramedClosingLine(std::string& out, size_t records)
{
    out += kClosingPrefix;
    out += std::to_string(records);
    out += '\n';
}
