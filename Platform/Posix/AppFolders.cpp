#include "Platform/Posix/AppFolders.h"
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{
// Kept for the whole run and never freed, so callers may hold the pointers during shutdown.
const char* Keep(const std::string& path)
{
    return path.empty() ? nullptr : strdup(path.c_str());
}

std::string Environment(const char* name)
{
    const char* value = getenv(name);
    return value != nullptr ? value : "";
}

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string ExecutablePath()
{
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return "";
    return std::string(buffer, static_cast<size_t>(length));
}

std::string ApplicationName()
{
    std::string executable = ExecutablePath();
    size_t slash = executable.rfind('/');
    return slash == std::string::npos ? executable : executable.substr(slash + 1);
}

// One of the user's home-based roots: $ORVEX_APP_ROOT/<below home> when that is set, else the XDG
// variable, else $HOME/<below home>.
std::string UserRoot(const char* xdgVariable, const char* belowHome)
{
    std::string appRoot = WithoutTrailingSlashes(Environment("ORVEX_APP_ROOT"));
    if (!appRoot.empty())
        return appRoot + "/" + belowHome;
    std::string xdg = WithoutTrailingSlashes(Environment(xdgVariable));
    if (!xdg.empty())
        return xdg;
    std::string home = WithoutTrailingSlashes(Environment("HOME"));
    if (home.empty())
        return "";
    return home + "/" + belowHome;
}

std::string ApplicationFolder(const char* xdgVariable, const char* belowHome)
{
    std::string root = UserRoot(xdgVariable, belowHome);
    std::string name = ApplicationName();
    if (root.empty() || name.empty())
        return "";
    return root + "/orvex/" + name;
}
} // namespace

const char* GetBundlePath()
{
    static const char* const path = []
    {
        std::string executable = ExecutablePath();
        size_t slash = executable.rfind('/');
        if (slash == std::string::npos)
            return static_cast<const char*>(nullptr);
        return Keep(slash == 0 ? std::string("/") : executable.substr(0, slash));
    }();
    return path;
}

const char* GetDocumentsPath()
{
    static const char* const path = Keep(ApplicationFolder("XDG_DATA_HOME", ".local/share"));
    return path;
}

const char* GetLibraryPath()
{
    static const char* const path = []
    {
        const char* documents = GetDocumentsPath();
        return documents != nullptr ? Keep(std::string(documents) + "/Library") : nullptr;
    }();
    return path;
}

const char* GetCachesPath()
{
    static const char* const path = Keep(ApplicationFolder("XDG_CACHE_HOME", ".cache"));
    return path;
}

const char* GetTemporaryPath()
{
    static const char* const path = []
    {
        std::string temporary = WithoutTrailingSlashes(Environment("TMPDIR"));
        return Keep(temporary.empty() ? std::string("/tmp") : temporary);
    }();
    return path;
}
