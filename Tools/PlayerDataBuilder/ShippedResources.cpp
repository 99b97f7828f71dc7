#include "Tools/PlayerDataBuilder/ShippedResources.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/ResourceManager.h"
#include "Runtime/Serialize/TextAsset.h"
#include "Tools/PlayerDataBuilder/AudioResourceWriter.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Text/Font.h"
#include "Tools/PlayerDataBuilder/LanguageFontAssets.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/PlayerDataBuilder/ScriptedObjectAuthoring.h"
#include "Tools/PlayerDataBuilder/ShippedResourceText.h"
#include "Tools/PlayerDataBuilder/TexturePageAssets.h"
#include "Tools/SvgRasterizer/SvgRasterizer.h"

namespace
{
// The sprite loader's folder, lower case: resources are found without regard to case.
const char kTexturePagesFolder[] = "texturepages/";
const char kLanguageFontsFolder[] = "data/languages/fonts/";
const char kLanguageTablesFolder[] = "data/languages/strings/";
const char kLanguageTexturesFolder[] = "Data/Languages/Textures/";

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}
// The pictures of the page's sprites drawn from SVG, painted as they ask, at the page's cell size.
bool DrawPageSprites(const std::string& contentFolder, const std::string& where, ContentTexturePage& page,
                     std::string& error)
{
    for (size_t i = 0; i < page.sprites.size(); ++i)
    {
        ContentPageSprite& sprite = page.sprites[i];
        if (sprite.svg.empty())
            continue;
        if (!RasterizeSvgFile(contentFolder + "/" + sprite.svg, sprite.paint, page.cell, page.cell, sprite.pixels, error))
        {
            error = where + ": page.sprites[" + std::to_string(i) + "].svg: " + error;
            return false;
        }
    }
    return true;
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
        ShippedResource resource;
        fs::path relative = file.lexically_relative(resourcesFolder);
        relative.replace_extension();
        resource.path = relative.generic_string();
        if (kind == ".json")
        {
            resource.isPage = Lower(resource.path).rfind(kTexturePagesFolder, 0) == 0;
            resource.isFont = Lower(resource.path).rfind(kLanguageFontsFolder, 0) == 0;
            resource.isClip = !resource.isPage && !resource.isFont;
            if (!ReadContentText(where, text, error) ||
                (resource.isPage && !ReadContentTexturePage(text.data(), text.size(), where, resource.page, error)) ||
                (resource.isFont && !ReadContentLanguageFont(text.data(), text.size(), where, resource.font, error)) ||
                (resource.isClip && !ReadSoundRecipeFile(text.data(), text.size(), where, resource.clip, error)) ||
                (resource.isPage && !DrawPageSprites(fs::path(resourcesFolder).parent_path().string(), where,
                                                     resource.page, error)))
                return false;
            text.clear();
        }
        else if (kind == ".xml" || kind == ".txt")
        {
            std::ifstream stream(file, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
            if (!stream.is_open() || stream.bad())
            {
                error = where + ": cannot be read";
                return false;
            }
        }
        if (!resource.isClip && !resource.isPage && !resource.isFont && !CheckShippedResourceText(kind, text, reason))
        {
            error = where + ": " + reason;
            return false;
        }
        resource.text = std::move(text);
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
    for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
    {
        if (!it->owned)
            continue;
        if (auto* gameObject = dynamic_cast<Orvex::GameObject*>(it->asset))
            DestroyGameObjectHierarchy(*gameObject);
        else
            DestroySingleObject(it->asset);
    }
    if (m_FontScript != nullptr)
        DestroySingleObject(m_FontScript);
}

bool ShippedResourcesFile::MakeFont(const ShippedResource& resource, const std::vector<ShippedResource>& resources,
                                    std::string& error)
{
    std::vector<LanguageTableText> tables;
    std::vector<std::string> claimed;
    for (const ShippedResource& other : resources)
    {
        if (other.isFont)
            claimed.insert(claimed.end(), other.font.languages.begin(), other.font.languages.end());
        else if (!other.isClip && !other.isPage && Lower(other.path).rfind(kLanguageTablesFolder, 0) == 0)
            tables.emplace_back(std::filesystem::path(other.path).filename().string(), other.text);
    }
    const std::string name = std::filesystem::path(resource.path).filename().string();
    std::vector<uint32_t> characters;
    if (!LanguageFontCharacters(resource.font, tables, claimed, characters, error))
    {
        error = "the language font " + resource.path + ": " + error;
        return false;
    }
    if (m_Host == nullptr)
        m_Host = std::make_unique<BuilderScriptHost>();
    if (m_FontScript == nullptr)
    {
        m_FontScript = static_cast<MonoScript*>(
            Object::Produce(ClassID(MonoScript), 0, kMemBaseObject, ObjectCreationMode::Default));
        if (m_FontScript == nullptr)
        {
            error = "the class MonoScript cannot be produced";
            return false;
        }
        m_FontScript->Reset();
        m_FontScript->Init("", "CCFont", "", "Game.dll", false);
        m_FontScript->SetName("CCFont");
        m_FontScript->RebuildFromNames();
    }
    LanguageFontObjects objects;
    const bool made = MakeLanguageFont(name, resource.font, characters, *m_FontScript, objects, error);
    // Owned from here, made whole or not.
    if (objects.texture != nullptr)
        m_Assets.push_back(Made{objects.texture, kLanguageTexturesFolder + name, false, m_Writer->Add(*objects.texture), true});
    if (objects.font != nullptr)
        m_Assets.push_back(Made{objects.font, "", false, m_Writer->Add(*objects.font), false});
    if (objects.gameObject != nullptr)
    {
        m_Assets.push_back(Made{objects.gameObject, resource.path, false, m_Writer->Add(*objects.gameObject), true});
        for (int i = 0; i < objects.gameObject->GetComponentCount(); ++i)
        {
            Orvex::Component& component = objects.gameObject->GetComponentAtIndex(i);
            m_Assets.push_back(Made{&component, "", false, m_Writer->Add(component), false, false});
        }
    }
    if (objects.component != nullptr && objects.component->GetGameObjectPtr() == nullptr)
        DestroySingleObject(objects.component);
    return made;
}

bool ShippedResourcesFile::Make(const std::vector<ShippedResource>& resources, const std::string& fileName,
                                std::string& error)
{
    m_FileName = fileName;
    m_BankFileName = std::filesystem::path(fileName).replace_extension(".resource").string();
    for (const ShippedResource& resource : resources)
    {
        const std::string name = std::filesystem::path(resource.path).filename().string();
        if (resource.isFont)
        {
            if (!MakeFont(resource, resources, error))
                return false;
            continue;
        }
        if (resource.isPage)
        {
            Texture2D* texture = nullptr;
            std::vector<Sprite*> sprites;
            MakeTexturePageAssets(name, resource.page, texture, sprites);
            if (texture == nullptr)
            {
                error = "the texture page " + resource.path + " cannot be made";
                return false;
            }
            m_Assets.push_back(Made{texture, resource.path, false, m_Writer->Add(*texture), false});
            for (Sprite* sprite : sprites)
                m_Assets.push_back(Made{sprite, resource.path, false, m_Writer->Add(*sprite), true});
            continue;
        }
        NamedObject* asset = nullptr;
        if (resource.isClip)
        {
            unsigned frames = 0;
            const std::vector<uint8_t> bank = MakeSoundBank(resource.clip, frames);
            if (bank.empty())
            {
                error = "the sound " + resource.path + " cannot be made";
                return false;
            }
            auto* clip = static_cast<AudioClip*>(
                Object::Produce(ClassID(AudioClip), 0, kMemBaseObject, ObjectCreationMode::Default));
            clip->Reset();
            AuthorAudioClipForTone(*clip, m_BankFileName, {m_Banks.size(), bank.size()}, frames);
            m_Banks.insert(m_Banks.end(), bank.begin(), bank.end());
            asset = clip;
        }
        else
        {
            auto* text = static_cast<TextAsset*>(
                Object::Produce(ClassID(TextAsset), 0, kMemBaseObject, ObjectCreationMode::Default));
            text->SetScriptText(resource.text);
            asset = text;
        }
        asset->SetName(name.c_str());
        m_Assets.push_back(Made{asset, resource.path, resource.isClip, m_Writer->Add(*asset), true});
    }
    return true;
}

void ShippedResourcesFile::Register(ResourceManager& manager, ObjectFileWriter& managerFile,
                                    const std::string& managerFileName) const
{
    FileIdentifier file;
    file.pathName = m_FileName;
    // A script component binds only to a script already read: the fonts' script goes in the
    // file read whole at start, and the components read on demand refer to it there.
    if (m_FontScript != nullptr)
    {
        FileIdentifier scripts;
        scripts.pathName = managerFileName;
        m_Writer->AddExternalObject(*m_FontScript, scripts, managerFile.Add(*m_FontScript));
    }
    for (const Made& made : m_Assets)
        if (made.isResource)
        {
            managerFile.AddExternalObject(*made.asset, file, made.pathID);
            manager.AddResource(Lower(made.path), PPtr<Object>(made.asset));
        }
}

Object* ShippedResourcesFile::ReferenceSound(const std::string& path, ObjectFileWriter& writer) const
{
    for (const Made& made : m_Assets)
        if (made.isClip && made.path == path)
        {
            FileIdentifier file;
            file.pathName = m_FileName;
            writer.AddExternalObject(*made.asset, file, made.pathID);
            return made.asset;
        }
    return nullptr;
}

Object* ShippedResourcesFile::ReferencePageSprite(const std::string& pagePath, const std::string& key,
                                                  ObjectFileWriter& writer) const
{
    for (const Made& made : m_Assets)
    {
        const std::string name = made.asset->GetName();
        if (made.isResource && !made.isClip && Lower(made.path) == Lower(pagePath) &&
            name.compare(0, name.find('.'), key) == 0)
        {
            FileIdentifier file;
            file.pathName = m_FileName;
            writer.AddExternalObject(*made.asset, file, made.pathID);
            return made.asset;
        }
    }
    return nullptr;
}

bool ShippedResourcesFile::Write(const std::string& path, std::string& error)
{
    if (!m_Writer->WriteToFile(path, error))
        return false;
    if (m_Banks.empty())
        return true;
    const std::string banks = (std::filesystem::path(path).parent_path() / m_BankFileName).string();
    std::ofstream out(banks, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(m_Banks.data()), std::streamsize(m_Banks.size()));
    if (!out)
    {
        error = "cannot write " + banks;
        return false;
    }
    return true;
}
