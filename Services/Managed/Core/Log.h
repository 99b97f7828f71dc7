#pragma once
// The framework's logging facade. Every operation writes nothing in this game: the
// framework's own diagnostics go to the engine log directly.
#include <string>

namespace kvutil
{
class Log
{
public:
    static void startup() {}
    static void pause() {}
    static void HandleOrvexLog(const std::string&, const std::string&, int) {}
    static void v(const std::string&, const std::string&) {}
    static void d(const std::string&, const std::string&) {}
    static void i(const std::string&, const std::string&) {}
    static void w(const std::string&, const std::string&) {}
    static void e(const std::string&, const std::string&) {}
};
} // namespace kvutil
