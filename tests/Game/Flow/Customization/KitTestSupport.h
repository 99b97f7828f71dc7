#pragma once
// The kit maker's neighbours as the kit tests give them: sprites by page and name from a
// loader double, and team files installed as text resources under "Data/Teams/" + code.
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Game/Flow/Customization/SpriteLoaderLink.h"
#include "tests/ScriptAPI/ResourceTestFiles.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/Rendering/Sprite.h"

namespace kittest
{
// Each page and name is one sprite, named "page/name", made once and gone with the double.
class SpriteDouble : public Game::SpriteLoaderLink
{
public:
    ~SpriteDouble() override
    {
        for (auto& [key, id] : sprites)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediate(object);
    }
    Ref<OrvexEngine::Sprite> GetSprite(const std::string& page, const std::string& name) override
    {
        const std::string key = page + "/" + name;
        auto found = sprites.find(key);
        Object* sprite = found != sprites.end() ? Object::IDToPointer(found->second) : nullptr;
        if (sprite == nullptr)
        {
            sprite = Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
            sprite->Reset();
            sprite->AfterLoad(AfterLoadMode::CreatedFromCode);
            static_cast<Sprite*>(sprite)->SetName(key.c_str());
            sprites[key] = sprite->GetInstanceID();
        }
        return Ref<OrvexEngine::Sprite>(static_cast<OrvexEngine::Sprite*>(GetManagedWrapperOfObject(sprite)));
    }
    static std::string NameOf(const Ref<OrvexEngine::Sprite>& sprite)
    {
        return sprite ? std::string(sprite->get_name().View()) : std::string();
    }
    std::map<std::string, InstanceID> sprites;
};

// The team files as text resources the kit maker finds by "Data/Teams/" + the team's code
// (the table's keys are lower case).
inline void InstallTeamFiles(resourceapitest::InstalledResources& files,
                             const std::vector<resourceapitest::TextAssetSource>& teams)
{
    const std::string path = files.WriteFile("teams.assets", resourceapitest::WriteTextAssetFile(teams));
    for (size_t i = 0; i < teams.size(); ++i)
    {
        std::string key = "data/teams/" + teams[i].name;
        for (char& c : key)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        files.Add(key, files.IDOf(path, int64_t(i + 1)));
    }
}
} // namespace kittest
