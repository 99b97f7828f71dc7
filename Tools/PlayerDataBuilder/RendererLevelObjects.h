#pragma once
// The drawing objects of a level: a game object with a mesh renderer showing a green quad and
// one with a sprite renderer showing a 4 x 4 red sprite, each with its material and shader,
// the mesh, sprite and texture they draw.
#include <string>
#include <vector>

class Object;
class ObjectFileWriter;
class Shader;

extern const char kRendererLevelQuadName[];
extern const char kRendererLevelSpriteName[];

// A shader asset parsed from text, added to made; null when it cannot be made.
Shader* CreateShaderAsset(const char* text, std::vector<Object*>& made);

class RendererLevelObjects
{
public:
    RendererLevelObjects() = default;
    // Destroys what it made.
    ~RendererLevelObjects();
    RendererLevelObjects(const RendererLevelObjects&) = delete;
    RendererLevelObjects& operator=(const RendererLevelObjects&) = delete;

    // Makes the objects and adds them to the writer; false with the reason when one cannot be made.
    bool Add(ObjectFileWriter& writer, std::string& error);

private:
    std::vector<Object*> m_Made;
    std::vector<Object*> m_GameObjects;
};
