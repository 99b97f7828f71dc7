#include "tests/TestSupport/LogCapture.h"
#include <cstdarg>
#include <cstdio>
#include "Runtime/Core/Logging/LogCallbacks.h"

namespace
{
LogCapture* gCapture = nullptr;

void CaptureEntry(const char* fullText, int, const char*, int, int mode, const Object*, int, int)
{
    if (gCapture == nullptr)
        return;
    std::string text = fullText;
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    gCapture->messages.push_back(text);
    gCapture->modes.push_back(mode);
}

int CaptureConsole(int stream, const char* format, va_list arguments)
{
    if (gCapture != nullptr && stream == 5)
    {
        char buffer[4096];
        std::vsnprintf(buffer, sizeof(buffer), format, arguments);
        gCapture->console += buffer;
    }
    return 0;
}
} // namespace

LogCapture::LogCapture()
{
    gCapture = this;
    SetLogEntrySink(&CaptureEntry);
    SetConsoleOverride(&CaptureConsole);
}

LogCapture::~LogCapture()
{
    SetLogEntrySink(nullptr);
    SetConsoleOverride(nullptr);
    gCapture = nullptr;
}

bool LogCapture::Contains(const std::string& message) const
{
    for (const std::string& text : messages)
    {
        if (text == message)
            return true;
    }
    return false;
}
