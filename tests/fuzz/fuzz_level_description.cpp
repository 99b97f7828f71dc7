// Arbitrary bytes as a level description and the scene made from it. Invariants: reading never
// crashes; a refusal names the file and says why; an accepted description holds pieces of a
// prefab the frame does not place, at finite places, scaled by no 0, changing script fields
// only; the scene made from it is the frame's objects and then one object a piece, each with
// a prefab or a name and its place in the file.
#include <cmath>
#include <cstdint>
#include <string>
#include "Tools/PlayerDataBuilder/LevelDescription.h"
#include "tests/fuzz/FuzzCheck.h"

namespace
{
bool Finite(const LevelPoint& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

void CheckObject(const ContentObject& object)
{
    FuzzCheck(!object.name.empty() || !object.prefab.empty(), "an object has a name or a prefab");
    FuzzCheck(!object.where.empty(), "an object knows its place");
    for (const ContentComponent& component : object.components)
        FuzzCheck(!component.className.empty() && !component.where.empty(), "a component has a class and a place");
    for (const ContentObject& child : object.children)
        CheckObject(child);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char name[] = "Levels/Fuzz.json";
    LevelDescription level;
    std::string error;
    if (!ReadLevelDescription(reinterpret_cast<const char*>(data), size, name, level, error))
    {
        FuzzCheck(error.rfind(std::string(name) + ": ", 0) == 0 && error.size() > sizeof(name) + 1,
                  "a refusal names the file and the reason");
        return 0;
    }
    FuzzCheck(Finite(level.footballer) && Finite(level.ball), "the starts are places");
    for (const LevelPoint& footballer : level.footballers)
        FuzzCheck(Finite(footballer), "a further footballer's start is a place");
    FuzzCheck(std::isfinite(level.levelHeight) && level.levelHeight > 0.0, "the level has a height");
    for (const std::string& tutorial : level.tutorials)
        FuzzCheck(!tutorial.empty(), "a tutorial names its script");
    for (const LevelPiece& piece : level.pieces)
    {
        FuzzCheck(!piece.prefab.empty() && IsContentRelativePath(piece.prefab), "a piece names a prefab of the folder");
        FuzzCheck(!IsLevelFramePrefab(piece.prefab), "a piece is no part of the frame");
        FuzzCheck(Finite(piece.place), "a piece has a place");
        FuzzCheck(!piece.hasScale || (Finite(piece.scale) && piece.scale.x != 0.0 && piece.scale.y != 0.0),
                  "a piece's scale leaves it something");
        for (const ContentComponent& script : piece.scripts)
            FuzzCheck(script.className == "MonoBehaviour" && !script.script.empty(), "a piece changes scripts only");
    }
    ContentObjectFile scene;
    MakeLevelScene(level, scene);
    // The frame of a description of nothing, with or without the keeper's objects as this one;
    // no tutorial's three.
    LevelDescription plain;
    plain.keeper = level.keeper;
    ContentObjectFile frame;
    MakeLevelScene(plain, frame);
    const size_t tutorialObjects = level.tutorials.empty() ? 0 : 3;
    const size_t expected = frame.objects.size() + level.footballers.size() + level.pieces.size() + tutorialObjects;
    FuzzCheck(scene.objects.size() == expected, "the scene is the frame and the pieces");
    for (const ContentObject& object : scene.objects)
        CheckObject(object);
    const size_t firstPiece = scene.objects.size() - tutorialObjects - level.pieces.size();
    for (size_t i = 0; i < level.pieces.size(); ++i)
    {
        const ContentObject& made = scene.objects[firstPiece + i];
        FuzzCheck(made.prefab == level.pieces[i].prefab && made.where == level.pieces[i].where,
                  "each piece makes its object, in order");
    }
    return 0;
}
