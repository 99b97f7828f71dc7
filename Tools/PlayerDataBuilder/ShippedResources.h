#pragma once
// The game's resources folder: every file under <content>/Resources becomes a text asset the
// scripting API's resource loading finds under its path without extension ("Data/Teams/BRA"
// for Resources/Data/Teams/BRA.xml). The assets go in their own file, read when first loaded.
#include <memory>
#include <string>
#include <vector>

class ObjectFileWriter;
class ResourceManager;
class TextAsset;

struct ShippedResource
{
    // Relative to the resources folder, without extension, '/' separated.
    std::string path;
    std::string text;
};

// Reads the folder's files in path order. A missing folder is no resources. False, naming
// the file, for a file kind other than .xml or .txt, XML that does not parse, text that is not
// UTF-8, or two files under one path.
bool ReadShippedResources(const std::string& resourcesFolder, std::vector<ShippedResource>& out,
                          std::string& error);

class ShippedResourcesFile
{
public:
    ShippedResourcesFile();
    ~ShippedResourcesFile();
    ShippedResourcesFile(const ShippedResourcesFile&) = delete;
    ShippedResourcesFile& operator=(const ShippedResourcesFile&) = delete;

    // Makes the assets, enters them in the manager under their lower-case paths and names them
    // to the manager's file writer as objects of fileName.
    void Add(const std::vector<ShippedResource>& resources, ResourceManager& manager, ObjectFileWriter& managerFile,
             const std::string& fileName);
    bool Empty() const { return m_Assets.empty(); }
    bool Write(const std::string& path, std::string& error);

private:
    std::unique_ptr<ObjectFileWriter> m_Writer;
    std::vector<TextAsset*> m_Assets;
};
