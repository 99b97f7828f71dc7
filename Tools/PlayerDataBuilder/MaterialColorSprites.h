#pragma once
// The material-colour scene: two 4 x 4 sprites sharing one red flat-colour material, the left
// one running the script that tints its own material instance green in its first frame.
#include <string>
#include <vector>

class MonoScript;
class Object;
class ObjectFileWriter;
namespace Orvex
{
class GameObject;
}

// The script's class (namespace Game, assembly "Game.dll").
extern const char kMaterialColorScriptClass[];
// Where the sprites stand: x of the left and the right one in world units, both at y 0.
extern const float kMaterialColorSpriteX[2];

class MaterialColorSprites
{
public:
    MaterialColorSprites() = default;
    // Destroys what it made.
    ~MaterialColorSprites();
    MaterialColorSprites(const MaterialColorSprites&) = delete;
    MaterialColorSprites& operator=(const MaterialColorSprites&) = delete;

    // Adds the objects to the writer, the script component running script; false with the
    // reason when one cannot be made.
    bool Add(ObjectFileWriter& writer, MonoScript* script, std::string& error);

private:
    std::vector<Object*> m_Assets;
    std::vector<Orvex::GameObject*> m_GameObjects;
};
