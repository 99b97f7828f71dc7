#include "Tools/LevelBot/BotHome.h"
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
const char kPlayerName[] = "OrvexPlayer";
const char* const kAppRoots[] = {".local/share/orvex", ".cache/orvex"};
} // namespace

std::string MakeWorkFolder(std::string& error)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/orvex-levelbot-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
    {
        error = "cannot make a work folder in " + pattern;
        return std::string();
    }
    return pattern;
}

bool CopyHome(const std::string& home, const std::string& target, const std::string& appName, std::string& error)
{
    std::error_code code;
    if (fs::exists(target, code))
    {
        error = target + " is there already";
        return false;
    }
    if (!home.empty())
    {
        if (!fs::is_directory(home, code))
        {
            error = "the home folder " + home + " is not a folder";
            return false;
        }
        fs::copy(home, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, code);
    }
    else
        fs::create_directories(target, code);
    if (code)
    {
        error = "cannot copy " + (home.empty() ? std::string("a fresh home") : home) + " to " + target + ": " +
                code.message();
        return false;
    }
    if (appName.empty() || appName == kPlayerName)
        return true;
    for (const char* root : kAppRoots)
    {
        const fs::path player = fs::path(target) / root / kPlayerName;
        const fs::path mine = fs::path(target) / root / appName;
        if (!fs::is_directory(player, code))
            continue;
        // The player's folder is what the runs before left; one of the bot's own name there
        // would be another run's.
        fs::remove_all(mine, code);
        fs::copy(player, mine, fs::copy_options::recursive | fs::copy_options::copy_symlinks, code);
        if (code)
        {
            error = "cannot copy " + player.string() + " to " + mine.string() + ": " + code.message();
            return false;
        }
    }
    return true;
}

void RemoveFolder(const std::string& folder)
{
    std::error_code code;
    fs::remove_all(folder, code);
}

std::string OwnExecutableName()
{
    std::error_code code;
    const fs::path self = fs::read_symlink("/proc/self/exe", code);
    return code ? std::string("OrvexLevelBot") : self.filename().string();
}
