#pragma once
// Text files of one record a line between a versioned header line ("<Name> <version>") and
// a closing line "end <record count>"; the count catches a file cut short.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct FramedTextFormat
{
    // The whole first line, e.g. "OrvexUserDefaults 1"; its text up to the last space names
    // the format, so another version is told from another file.
    const char* headerLine;
    // For "line 1: not <fileKind>".
    const char* fileKind;
    // For "bad <recordName> count" and "announces N <recordsName>".
    const char* recordName;
    const char* recordsName;
};

// Answers the record lines to parseRecord in order (it answers an empty text or what is
// wrong with the line). An empty text on success, else what is wrong and on which line.
std::string ParseFramedText(std::string_view content, const FramedTextFormat& format,
                            const std::function<std::string(std::string_view line)>& parseRecord);
void AppendFramedClosingLine(std::string& out, size_t records);
