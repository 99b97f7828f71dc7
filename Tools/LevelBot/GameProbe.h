#pragma once
// What the level bot reads of the running game: the scene, the level's state and clock,
// whether the level waits for a drag, the aim pad and the aim indicator, and the buttons it
// presses. Points are those of the view the bot's input files name (1024 x 768, origin top
// left), computed from the objects and their cameras. Reading changes nothing in the game.
// Main thread only.
#include <string>
#include <vector>
#include "Tools/LevelBot/ShotPlan.h"

constexpr float kBotViewWidth = 1024.0f;
constexpr float kBotViewHeight = 768.0f;

struct ViewPoint
{
    float x = 0.0f;
    float y = 0.0f;
};

// The buttons the bot presses, by what they do.
enum class BotButton
{
    // The versus popup's free ball (a tap chooses it, a second one confirms it).
    kFreeBall,
    // A tutorial's (or another popup's) close button.
    kClosePopup,
    // The finish panel's next-level button.
    kNextLevel,
    // The shop teaser's no button.
    kTeaserNo,
};

struct ButtonTap
{
    // The button is there, active and enabled.
    bool present = false;
    // Its buttons take taps now and a tap at the point lands on it.
    bool ready = false;
    // A choice already made (the ball chosen: the next tap confirms it).
    bool chosen = false;
    ViewPoint at;
};

struct PadGeometry
{
    // Where the pad rests: a thumb put down there uses the pad in place.
    ViewPoint rest;
    // The knob's reach in view points.
    float reach = 0.0f;
    // World distance from the ball of each aim segment, nearest first; the shot's reach at
    // a knob offset f (0 to 1) is f times reachWorld.
    std::vector<float> segments;
    float reachWorld = 0.0f;
};

namespace GameProbe
{
std::string SceneName();
// A level is loaded and its controller lives.
bool InLevel();
// The level state machine's state and the in-level menu's state (the games's enums as
// numbers; -1 outside a level).
int LevelStateNumber();
int MenuStateNumber();
// A goal scored while the keeper still guarded it (kills missing, no burning ball) came past
// him by a fault: it is no win, and the level counts as lost. The goal knocks the keeper out at
// once, so the guard is kept as each call sees it until the goal: this, LevelWon or LevelLost
// must be asked every frame the ball is in play (the driver asks LevelWon first thing each
// frame in a level once a shot is off, and a trial every frame).
bool ScoredPastTheKeeper();
// The goal was scored, with the goal open.
bool LevelWon();
// The clock ran out, every footballer left play, the level shows its lost panel or the goal
// was scored past the keeper.
bool LevelLost();
// This frame the level waits for a drag: idle, a footballer holds the ball standing, no
// menu, the pad rests, time left.
bool WaitsForDrag();
// The level's counts, the clock and where the ball is as an outcome (its status is the
// caller's).
TrialOutcome Measure();
bool ReadPad(PadGeometry& pad);
ButtonTap FindButton(BotButton button);
// "C-L" of the level being played; "" outside a level.
std::string LevelName();
// The finish panel shows: the game has logged the level's result and saved it.
bool FinishShown();
} // namespace GameProbe
