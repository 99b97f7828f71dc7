#include "Tools/PlayerDataBuilder/ShippedPlaythroughs.h"
#include <algorithm>
#include <filesystem>
#include <vector>
#include "Platform/Host/ScriptedInput.h"

bool CopyShippedPlaythroughs(const std::string& contentFolder, const std::string& dataFolder, std::string& error)
{
    const std::filesystem::path sources = std::filesystem::path(contentFolder) / "Playthroughs";
    std::error_code code;
    if (!std::filesystem::is_directory(sources, code))
        return true;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(sources, code))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    if (code)
    {
        error = "cannot list " + sources.string() + ": " + code.message();
        return false;
    }
    // The same data whatever order the folder lists.
    std::sort(files.begin(), files.end());
    const std::filesystem::path target = std::filesystem::path(dataFolder) / "Playthroughs";
    for (const std::filesystem::path& file : files)
    {
        ScriptedInput input;
        if (!LoadScriptedInputFile(file.string(), input, error))
            return false;
        std::filesystem::create_directories(target, code);
        if (!code)
            std::filesystem::copy_file(file, target / file.filename(), std::filesystem::copy_options::overwrite_existing,
                                       code);
        if (code)
        {
            error = "cannot copy " + file.string() + " to " + target.string() + ": " + code.message();
            return false;
        }
    }
    return true;
}
