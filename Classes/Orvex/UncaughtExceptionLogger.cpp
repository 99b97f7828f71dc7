#include "Classes/Orvex/UncaughtExceptionLogger.h"
#include <cxxabi.h>
#include <execinfo.h>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <syslog.h>

namespace
{
std::terminate_handler gPrevious = nullptr;
bool gInstalled = false;

std::string CurrentExceptionTypeName()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type == nullptr)
        return "unknown";
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type->name();
    std::free(demangled);
    return name;
}

std::string CallStackSymbols()
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    for (int i = 0; symbols != nullptr && i < count; ++i)
    {
        text += symbols[i];
        text += '\n';
    }
    std::free(symbols);
    return text;
}

[[noreturn]] void LogUncaughtException()
{
    std::string reason = "(no reason)";
    if (std::exception_ptr current = std::current_exception())
    {
        try
        {
            std::rethrow_exception(current);
        }
        catch (const std::exception& exception)
        {
            reason = exception.what();
        }
        catch (...)
        {
        }
    }
    const std::string name = CurrentExceptionTypeName();
    const std::string stack = CallStackSymbols();
    std::fprintf(stderr, "Uncaught exception: %s: %s\n%s", name.c_str(), reason.c_str(), stack.c_str());
    std::fflush(stderr);
    syslog(LOG_ERR, "Uncaught exception: %s: %s\n%s", name.c_str(), reason.c_str(), stack.c_str());
    if (gPrevious != nullptr)
        gPrevious();
    std::abort();
}
} // namespace

void InstallUncaughtExceptionLogger()
{
    if (gInstalled)
        return;
    gInstalled = true;
    gPrevious = std::set_terminate(&LogUncaughtException);
}
