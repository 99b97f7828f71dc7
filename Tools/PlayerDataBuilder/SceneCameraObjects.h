#pragma once
// What a shipped scene is seen through: orthographic cameras on the scene's centre, and, for a
// scene that has nothing to draw, a 4 x 4 red sprite at the centre drawn with the default
// sprite shader's program.
#include <string>
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Rect.h"

class Object;
class ObjectFileWriter;
namespace Orvex
{
class GameObject;
}

struct SceneCameraSettings
{
    // Normalized viewport rect of the screen.
    Rectf viewport = Rectf(0, 0, 1, 1);
    ColorRGBAf background = ColorRGBAf(0.25f, 0.5f, 0.75f, 1);
    // Half the visible height, in world units.
    float orthographicSize = 5;
};

class SceneCameraObjects
{
public:
    SceneCameraObjects();
    // Destroys what it made.
    ~SceneCameraObjects();
    SceneCameraObjects(const SceneCameraObjects&) = delete;
    SceneCameraObjects& operator=(const SceneCameraObjects&) = delete;

    // Adds one camera per entry (none given: one full-screen camera of the defaults), and the
    // sprite when asked; false with the reason when an object cannot be made.
    bool Add(ObjectFileWriter& writer, const std::vector<SceneCameraSettings>& cameras, bool withSprite,
             std::string& error);

private:
    bool AddSprite(ObjectFileWriter& writer, std::string& error);
    void AddGameObject(ObjectFileWriter& writer, Orvex::GameObject& gameObject, Object& component);

    std::vector<Orvex::GameObject*> m_GameObjects;
    std::vector<Object*> m_Assets;
    // Objects of the built-in resources, referred to and never written here.
    std::vector<Object*> m_StandIns;
};

extern const char kSceneSpriteName[];
