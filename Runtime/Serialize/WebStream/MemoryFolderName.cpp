#include "Runtime/Serialize/WebStream/MemoryFolderName.h"
#include "Runtime/Serialize/WebStream/WebStreamMessages.h"
#include "Runtime/Serialize/WebStream/ContainedFileWriter.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Serialize/WebStream/WebStreamEntrySink.h"

namespace
{
bool TryFolder(const std::string& candidate, WebStreamEntrySink& sink)
{
    return !sink.Exists(candidate) && sink.CreateFolder(candidate);
}
} // namespace

std::string ChooseMemoryFolderName(const dynamic_array<WebStreamFileEntry>& entries, WebStreamEntrySink& sink)
{
    const std::string base = "mem:/";
    if (!entries.empty())
    {
        std::string component = PathLastComponent(entries[0].name);
        if (component.find("CAB-") != std::string::npos || component.find("BuildPlayer-") != std::string::npos ||
            component.find("CustomAssetBundle-") != std::string::npos)
        {
            std::string candidate = base + component;
            if (TryFolder(candidate, sink))
                return candidate;
        }
    }
    for (int n = 1; n <= 9999; ++n)
    {
        std::string candidate = base + "OrvexWebStream-" + std::to_string(n);
        if (TryFolder(candidate, sink))
            return candidate;
    }
    return std::string();
}

bool AssignMemoryFolder(ContainedFileWriter& writer, const dynamic_array<WebStreamFileEntry>& entries,
                        std::string& errorText)
{
    if (writer.GetSink() == nullptr)
    {
        errorText = kWebStreamCreateDirectoryError;
        return false;
    }
    std::string folder = ChooseMemoryFolderName(entries, *writer.GetSink());
    writer.SetFolderPath(folder);
    if (folder.empty())
    {
        errorText = kWebStreamCreateDirectoryError;
        return false;
    }
    return true;
}
