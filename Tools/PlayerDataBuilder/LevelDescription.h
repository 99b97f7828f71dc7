#pragma once
// A level written as a short description ("Levels/<scene>.json") instead of a scene file: its
// pieces (opponents, platforms, power-ups, coins) by prefab and place, and the few choices of
// the frame every level shares. The scene made from it holds that frame (borders, ground,
// footballer, ball, goal, input, level controller, cameras, UI, sky, keeper with crossbar,
// goal top and opponent indicator) and then the pieces, as the hand-written level scenes do.
#include <cstddef>
#include <string>
#include <vector>
#include "Tools/PlayerDataBuilder/ContentSource.h"

struct LevelPoint
{
    double x = 0.0;
    double y = 0.0;
};

struct LevelPiece
{
    std::string prefab;
    // Empty: the prefab's own.
    std::string name;
    LevelPoint place;
    // Replaces the prefab's scale (z stays 1).
    bool hasScale = false;
    LevelPoint scale;
    // Field changes of the prefab's scripts, one script component each, by script class.
    std::vector<ContentComponent> scripts;
    // Where it stands in its file ("pieces[2]"), for messages.
    std::string where;
};

struct LevelDescription
{
    // What the level asks of the player; for its readers only.
    std::string comment;
    // Without it the goal stands open: no keeper, crossbar, goal top or opponent indicator.
    bool keeper = true;
    LevelPoint footballer{3.0, 0.8};
    LevelPoint ball{3.6, 0.25};
    // Footballers besides the first, who takes the ball.
    std::vector<LevelPoint> footballers;
    double levelHeight = 11.0;
    // Tutorial script classes; with any, the level shows the tutorial and its popup.
    std::vector<std::string> tutorials;
    std::vector<LevelPiece> pieces;
};

// False with the file name, the key and the reason on malformed text, an unknown key, a
// missing or malformed place or a piece naming a prefab the frame places itself. Whether
// the prefabs and scripts exist is checked against the sources by the caller.
bool ReadLevelDescription(const char* text, size_t size, const std::string& fileName, LevelDescription& level,
                          std::string& error);
// The level's scene: the frame, then the pieces in their order. Places in messages name the
// description's keys.
void MakeLevelScene(const LevelDescription& level, ContentObjectFile& scene);
// Whether the frame places instances of the prefab itself.
bool IsLevelFramePrefab(const std::string& prefab);
