#pragma once
// The game's resources folder: every file under <content>/Resources becomes an asset the
// scripting API's resource loading finds under its path without extension ("Data/Teams/BRA"
// for Resources/Data/Teams/BRA.xml): ".xml" and ".txt" files text assets, ".json" files sounds
// made from their recipe (SoundRecipe) as audio clips, except under "TexturePages/", where each
// is a texture page (ContentTexturePage) whose sprites all stand under the page's path, as the
// sprite loader loads them together, and under "Data/Languages/Fonts/", where each is a
// language font (ContentLanguageFont) made into two resources: its glyph texture under
// "Data/Languages/Textures/<name>" and its CCFont game object under its own path. The assets
// go in their own file, read
// when first loaded; the sounds' banks in a file beside it, named after it with ".resource".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Tools/PlayerDataBuilder/ContentSource.h"
#include "Tools/PlayerDataBuilder/LanguageFontSource.h"
#include "Tools/PlayerDataBuilder/SoundRecipe.h"
#include "Tools/PlayerDataBuilder/TexturePageSource.h"

class BuilderScriptHost;
class MonoScript;
class Object;
class ObjectFileWriter;
class ResourceManager;

struct ShippedResource
{
    // Relative to the resources folder, without extension, '/' separated.
    std::string path;
    std::string text;
    // A sound rather than a text.
    bool isClip = false;
    SoundRecipe clip;
    // A texture page rather than a text.
    bool isPage = false;
    ContentTexturePage page;
    // A language font rather than a text.
    bool isFont = false;
    ContentLanguageFont font;
};

// Reads the folder's files in path order. A missing folder is no resources. False, naming
// the file, for a file kind other than .xml, .txt or .json, XML that does not parse, text that
// is not UTF-8, a sound recipe or texture page that does not read, or two files under one path.
bool ReadShippedResources(const std::string& resourcesFolder, std::vector<ShippedResource>& out,
                          std::string& error);

class ShippedResourcesFile
{
public:
    ShippedResourcesFile();
    ~ShippedResourcesFile();
    ShippedResourcesFile(const ShippedResourcesFile&) = delete;
    ShippedResourcesFile& operator=(const ShippedResourcesFile&) = delete;

    // Makes the assets as objects of fileName. False with the reason when a sound, a page or a
    // font cannot be made.
    bool Make(const std::vector<ShippedResource>& resources, const std::string& fileName, std::string& error);
    // Enters the assets in the manager under their lower-case paths and names them to the
    // manager's file writer as objects of the resources file; the fonts' script goes in the
    // manager's file, named managerFileName.
    void Register(ResourceManager& manager, ObjectFileWriter& managerFile,
                  const std::string& managerFileName = "mainData") const;
    // The sound made from the recipe at the path ("Audio/ButtonTap", as written), named to the
    // writer as an object of the resources file; null when there is none.
    Object* ReferenceSound(const std::string& path, ObjectFileWriter& writer) const;
    // The sprite of the page at pagePath ("TexturePages/player_test") whose name up to its
    // first "." is key, named to the writer as an object of the resources file; null when the
    // page has none.
    Object* ReferencePageSprite(const std::string& pagePath, const std::string& key, ObjectFileWriter& writer) const;
    // The script the fonts' CCFont components are bound to, written in the manager's file
    // by Register; null without fonts.
    const MonoScript* GetComponentScript() const { return m_FontScript; }
    bool Empty() const { return m_Assets.empty(); }
    bool Write(const std::string& path, std::string& error);

private:
    bool MakeFont(const ShippedResource& resource, const std::vector<ShippedResource>& resources,
                  std::string& error);

    struct Made
    {
        Object* asset;
        std::string path;
        bool isClip;
        int64_t pathID;
        // A page's texture is no resource of its own: its sprites are.
        bool isResource;
        // Destroyed with the file: a game object takes its components along.
        bool owned = true;
    };
    // The fonts' CCFont components are bound in a script host while the file lives.
    std::unique_ptr<BuilderScriptHost> m_Host;
    MonoScript* m_FontScript = nullptr;
    std::unique_ptr<ObjectFileWriter> m_Writer;
    std::vector<Made> m_Assets;
    std::string m_FileName;
    // The sounds' banks, one after another, and the file's name beside the assets' file.
    std::vector<uint8_t> m_Banks;
    std::string m_BankFileName;
};
