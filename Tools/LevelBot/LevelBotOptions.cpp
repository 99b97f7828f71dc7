#include "Tools/LevelBot/LevelBotOptions.h"
#include <cerrno>
#include <cstdlib>

const char kLevelBotUsage[] =
    "Usage: OrvexLevelBot -prefix <input.txt> [-home <folder>] -play <N> -out <file.txt> [switches]\n"
    "       OrvexLevelBot -level <C-L> [-out <file.txt>] [switches]\n"
    "  -prefix file     recorded input replayed from the player's launch; it ends with the \"scene\" line\n"
    "                   of the first level the bot plays (and maybe that level's first taps)\n"
    "  -home folder     the persistent folder (ORVEX_APP_ROOT) the runs before left; a copy is used\n"
    "                   (default: a fresh one)\n"
    "  -play N          levels the bot plays after the prefix, each through its next-level button\n"
    "  -out file        the prefix and the bot's play, as one recorded-input file; while it plays,\n"
    "                   file.partial holds the prefix and the levels played so far, up to the next\n"
    "                   level's \"scene\" line: a prefix to go on from after a failed run\n"
    "  -level C-L       one level on a fresh save with every level unlocked, entered from the main menu\n"
    "  -jobs J          trial processes at once (default 4)\n"
    "  -seed S          the random seed, when the prefix names none (default for -level: 20261219)\n"
    "  -shots N         shots a level may take at most (default 4)\n"
    "  -angles list     drag angles in degrees (default every 5 from 0 to 180)\n"
    "  -arrows list     strengths as aim segments lit, 1 to 9 (default 3,5,7,9)\n"
    "  -waits list      frames to wait before a shot (default 0)\n"
    "  -expand K        decisions searched on from each decision point (default 3)\n"
    "  -trial-seconds S wall seconds a trial may take before it is killed (default 60)\n"
    "  -data folder     the player data (default: the build's)\n"
    "  -player file     the player that replays the written file (default: the build's)\n"
    "  -batchmode       run and replay without graphics; else headless drawing at -size (default 64x48)\n"
    "  -no-verify       do not replay the written file\n"
    "  -quiet           no progress lines\n"
    "Exit status: 0 every level won (and the replay agrees), 1 a level not won or the run failed,\n"
    "2 a bad command line, 3 the replay of the written file did not give the bot's results.\n";

namespace
{
// The items of a comma-separated list, empty ones included ("9," has two).
std::vector<std::string> Items(const std::string& text)
{
    std::vector<std::string> items(1);
    for (char c : text)
    {
        if (c == ',')
            items.emplace_back();
        else
            items.back() += c;
    }
    return items;
}

bool WholeNumber(const std::string& text, long low, long high, long& value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 10)
        return false;
    errno = 0;
    value = std::strtol(text.c_str(), nullptr, 10);
    return errno == 0 && value >= low && value <= high;
}

bool NumberList(const std::string& text, std::vector<float>& values, float low, float high)
{
    values.clear();
    for (const std::string& item : Items(text))
    {
        char* end = nullptr;
        const float value = std::strtof(item.c_str(), &end);
        if (item.empty() || *end != '\0' || !(value >= low && value <= high))
            return false;
        values.push_back(value);
    }
    return !values.empty();
}

bool WholeList(const std::string& text, std::vector<int>& values, long low, long high)
{
    values.clear();
    for (const std::string& item : Items(text))
    {
        long value = 0;
        if (!WholeNumber(item, low, high, value))
            return false;
        values.push_back(int(value));
    }
    return !values.empty();
}
} // namespace

bool ParseLevelBotOptions(const std::vector<std::string>& arguments, LevelBotOptions& options, std::string& error)
{
    LevelBotOptions parsed;
    bool hasPlay = false;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& name = arguments[i];
        if (name == "-help" || name == "--help")
        {
            parsed.help = true;
            continue;
        }
        if (name == "-batchmode" || name == "-no-verify" || name == "-quiet")
        {
            if (name == "-batchmode")
                parsed.batchmode = true;
            else if (name == "-no-verify")
                parsed.verify = false;
            else
                parsed.quiet = true;
            continue;
        }
        if (i + 1 >= arguments.size() || arguments[i + 1].empty())
        {
            error = name + " needs a value";
            return false;
        }
        const std::string& value = arguments[++i];
        long number = 0;
        if (name == "-prefix")
            parsed.prefix = value;
        else if (name == "-home")
            parsed.home = value;
        else if (name == "-out")
            parsed.out = value;
        else if (name == "-data")
            parsed.dataFolder = value;
        else if (name == "-player")
            parsed.player = value;
        else if (name == "-play")
        {
            if (!WholeNumber(value, 1, 100, number))
            {
                error = "-play needs a level count from 1 to 100";
                return false;
            }
            parsed.play = int(number);
            hasPlay = true;
        }
        else if (name == "-level")
        {
            const size_t dash = value.find('-');
            long chapter = 0, level = 0;
            if (dash == std::string::npos || !WholeNumber(value.substr(0, dash), 1, 10, chapter) ||
                !WholeNumber(value.substr(dash + 1), 1, 10, level))
            {
                error = "-level needs <chapter>-<level>, each from 1 to 10";
                return false;
            }
            parsed.chapter = int(chapter);
            parsed.level = int(level);
        }
        else if (name == "-jobs" || name == "-shots" || name == "-expand")
        {
            const long high = name == "-jobs" ? 64 : name == "-shots" ? 20 : 100;
            if (!WholeNumber(value, 1, high, number))
            {
                error = name + " needs a whole number from 1 to " + std::to_string(high);
                return false;
            }
            (name == "-jobs" ? parsed.search.jobs : name == "-shots" ? parsed.shots : parsed.search.expand) = int(number);
        }
        else if (name == "-seed")
        {
            if (!WholeNumber(value, 0, 4294967295L, number))
            {
                error = "-seed needs a number from 0 to 4294967295";
                return false;
            }
            parsed.hasSeed = true;
            parsed.seed = uint32_t(number);
        }
        else if (name == "-angles")
        {
            if (!NumberList(value, parsed.search.angles, -360.0f, 360.0f))
            {
                error = "-angles needs degrees from -360 to 360, comma separated";
                return false;
            }
        }
        else if (name == "-arrows")
        {
            if (!WholeList(value, parsed.search.arrows, 1, 9))
            {
                error = "-arrows needs segment counts from 1 to 9, comma separated";
                return false;
            }
        }
        else if (name == "-waits")
        {
            if (!WholeList(value, parsed.search.waits, 0, 600))
            {
                error = "-waits needs frame counts from 0 to 600, comma separated";
                return false;
            }
        }
        else if (name == "-trial-seconds")
        {
            if (!WholeNumber(value, 1, 3600, number))
            {
                error = "-trial-seconds needs seconds from 1 to 3600";
                return false;
            }
            parsed.search.trialSeconds = double(number);
        }
        else if (name == "-size")
        {
            const size_t x = value.find('x');
            long width = 0, height = 0;
            if (x == std::string::npos || !WholeNumber(value.substr(0, x), 1, 16384, width) ||
                !WholeNumber(value.substr(x + 1), 1, 16384, height))
            {
                error = "-size needs <width>x<height>";
                return false;
            }
            parsed.size = value;
        }
        else
        {
            error = "unknown switch " + name;
            return false;
        }
    }
    if (!parsed.help)
    {
        const bool chain = !parsed.prefix.empty();
        if (chain == (parsed.chapter != 0))
        {
            error = "give either -prefix (with -play and -out) or -level";
            return false;
        }
        if (chain && (!hasPlay || parsed.out.empty()))
        {
            error = "-prefix needs -play and -out";
            return false;
        }
        if (!chain && (hasPlay || !parsed.home.empty()))
        {
            error = "-level plays one level on a fresh save: no -play or -home";
            return false;
        }
    }
    options = parsed;
    return true;
}
