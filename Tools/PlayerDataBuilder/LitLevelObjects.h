#pragma once
// A lit scene's objects: a white quad facing -z with the builder's diffuse lit shader, a
// directional light of colour (1, 0.5, 0) shining along +z onto it, and a point light in front
// of it that starts disabled. Made in memory and added to a writer, like the level renderers.
#include <string>
#include <vector>

class Object;
class ObjectFileWriter;

extern const char kLitLevelQuadName[];
extern const char kLitLevelSunName[];
extern const char kLitLevelLampName[];
// The lit shader's source in the builder's shader folder, and its name.
extern const char kLitShaderFileName[];
extern const char kLitShaderName[];

class LitLevelObjects
{
public:
    LitLevelObjects() = default;
    // Destroys what it made.
    ~LitLevelObjects();
    LitLevelObjects(const LitLevelObjects&) = delete;
    LitLevelObjects& operator=(const LitLevelObjects&) = delete;

    // Makes the objects and adds them to the writer; false with the reason when one cannot be made.
    bool Add(ObjectFileWriter& writer, std::string& error);

private:
    std::vector<Object*> m_Made;
    std::vector<Object*> m_GameObjects;
};
