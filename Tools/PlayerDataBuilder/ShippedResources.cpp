#include "Tools/PlayerDataBuilder/ShippedResources.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Serialize/ResourceManager.h"
#include "Runtime/Serialize/TextAsset.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/PlayerDataBuilder/ShippedResourceText.h"

namespace
{
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}
} // namespace

bool ReadShippedResources(const std::string& resourcesFolder, std::vector<ShippedResource>& out, std::string& error)
{
    namespace fs = std::filesystem;
    out.clear();
    std::error_code code;
    if (!fs::is_directory(resourcesFolder, code))
        return true;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(resourcesFolder, code), end; !code && it != end; it.increment(code))
        if (it->is_regular_file())
            files.push_back(it->path());
    if (code)
    {
        error = resourcesFolder + ": " + code.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        const std::string where = file.string();
        const std::string kind = file.extension().string();
        std::string reason;
        std::string text;
        if (kind == ".xml" || kind == ".txt")
        {
            std::ifstream stream(file, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
            if (!stream.is_open() || stream.bad())
            {
                error = where + ": cannot be read";
                return false;
            }
        }
        if (!CheckShippedResourceText(kind, text, reason))
        {
            error = where + ": " + reason;
            return false;
        }
        fs::path relative = file.lexically_relative(resourcesFolder);
        relative.replace_extension();
        ShippedResource resource{relative.generic_string(), std::move(text)};
        for (const ShippedResource& earlier : out)
            if (Lower(earlier.path) == Lower(resource.path))
            {
                error = where + ": a second resource under the path " + resource.path;
                return false;
            }
        out.push_back(std::move(resource));
    }
    return true;
}

ShippedResourcesFile::ShippedResourcesFile()
    : m_Writer(std::make_unique<ObjectFileWriter>())
{
}

ShippedResourcesFile::~ShippedResourcesFile()
{
    for (TextAsset* asset : m_Assets)
        DestroySingleObject(asset);
}

void ShippedResourcesFile::Add(const std::vector<ShippedResource>& resources, ResourceManager& manager,
                               ObjectFileWriter& managerFile, const std::string& fileName)
{
    FileIdentifier file;
    file.pathName = fileName;
    for (const ShippedResource& resource : resources)
    {
        Object* produced = Object::Produce(ClassID(TextAsset), 0, kMemBaseObject, ObjectCreationMode::Default);
        auto* asset = static_cast<TextAsset*>(produced);
        const std::string name = std::filesystem::path(resource.path).filename().string();
        asset->SetName(name.c_str());
        asset->SetScriptText(resource.text);
        m_Assets.push_back(asset);
        managerFile.AddExternalObject(*asset, file, m_Writer->Add(*asset));
        manager.AddResource(Lower(resource.path), PPtr<Object>(asset));
    }
}

bool ShippedResourcesFile::Write(const std::string& path, std::string& error)
{
    return m_Writer->WriteToFile(path, error);
}
