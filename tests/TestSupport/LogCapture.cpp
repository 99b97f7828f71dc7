#include "tests/TestSupport/LogCapture.h"
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include "Runtime/Core/Logging/LogCallbacks.h"

namespace
{
LogCapture* gCapture = nullptr;
// Worker threads log too (a thread group's workers announce themselves as they start): the
// appends are serialised so no line is lost or torn.
std::mutex gCaptureMutex;

void CaptureEntry(const char* fullText, int, const char*, int, int mode, const Object*, int, int)
{
    std::lock_guard<std::mutex> lock(gCaptureMutex);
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
    std::lock_guard<std::mutex> lock(gCaptureMutex);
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
    std::lock_guard<std::mutex> lock(gCaptureMutex);
    gCapture = this;
    SetLogEntrySink(&CaptureEntry);
    SetConsoleOverride(&CaptureConsole);
}

LogCapture::~LogCapture()
{
    SetLogEntrySink(nullptr);
    SetConsoleOverride(nullptr);
    std::lock_guard<std::mutex> lock(gCaptureMutex);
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

std::string LogCapture::Console() const
{
    std::lock_guard<std::mutex> lock(gCaptureMutex);
    return console;
}
