#include <gtest/gtest.h>
#include <cmath>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>
#include "PlayerTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

using playertest::ScriptedClockScope;

namespace
{
int Key(const char* name)
{
    return StringToKeyCode(name);
}

class InputManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        playertest::RegisterPlayerClasses();
        time = &playertest::CreateTimeManager();
        time->AfterLoad(AfterLoadMode::Default);
        time->ResetClocks(TimeManager::kResetPlaying);
        input = &playertest::CreateInputManager();
        // Past the reset's skipped and default-step frames.
        Frame(0.02);
        Frame(0.02);
    }
    void TearDown() override
    {
        playertest::DestroyManager(kInputManager);
        playertest::DestroyManager(kTimeManager);
    }

    // One frame of dt seconds as the loop runs it: time, axes, then the caller's queries
    // (through check), then the end-of-frame reset.
    void Frame(double dt)
    {
        clock.Advance(dt);
        time->Update();
        while (time->NextFixedStep())
        {
        }
        input->UpdateAxes();
    }
    void EndFrame() { input->ResetFrameInput(); }

    // Presses exactly the given keys, releasing the others it pressed before.
    void HoldKeys(const std::vector<int>& keys)
    {
        for (int key : m_Held)
            input->SetKeyState(key, false);
        for (int key : keys)
            input->SetKeyState(key, true);
        m_Held = keys;
    }

    void UseOnlyAxis(const InputAxis& axis)
    {
        input->GetAxes().clear();
        input->GetAxes().push_back(axis);
    }

    ScriptedClockScope clock{10.0};
    TimeManager* time = nullptr;
    InputManager* input = nullptr;

private:
    std::vector<int> m_Held;
};

InputAxis KeyAxis(float sensitivity, float gravity, bool snap, bool invert)
{
    InputAxis axis("Test");
    axis.type = InputAxis::kKeyOrButton;
    axis.positiveKey = Key("right");
    axis.negativeKey = Key("left");
    axis.altPositiveKey = Key("d");
    axis.altNegativeKey = Key("a");
    axis.sensitivity = sensitivity;
    axis.gravity = gravity;
    axis.snap = snap;
    axis.invert = invert;
    return axis;
}

InputAxis StickAxis(int joyNum, int index, float sensitivity, float dead, bool invert)
{
    InputAxis axis("Test");
    axis.type = InputAxis::kJoystickAxis;
    axis.joyNum = joyNum;
    axis.axis = index;
    axis.sensitivity = sensitivity;
    axis.dead = dead;
    axis.invert = invert;
    return axis;
}

InputAxis MouseMovementAxis(int index, float sensitivity, bool invert = false)
{
    InputAxis axis("Test");
    axis.type = InputAxis::kMouseMovement;
    axis.axis = index;
    axis.sensitivity = sensitivity;
    axis.invert = invert;
    return axis;
}

struct AxisStep
{
    std::vector<const char*> keys;
    // Joystick row and value, or mouse slot and delta.
    int row;
    float position;
    float value;
    float raw;
};

struct AxisCase
{
    const char* description;
    InputAxis axis;
    double dt;
    std::vector<AxisStep> steps;
};

constexpr int kNoRow = -1;
} // namespace

TEST_F(InputManagerTest, AxesAsATable)
{
    const std::vector<AxisCase> cases = {
        {"sensitivity up, gravity back to 0 without crossing it",
         KeyAxis(2.0f, 4.0f, false, false),
         0.1,
         {{{"right"}, kNoRow, 0, 0.2f, 1},
          {{"right"}, kNoRow, 0, 0.4f, 1},
          {{}, kNoRow, 0, 0.0f, 0},
          {{}, kNoRow, 0, 0.0f, 0}}},
        {"gravity helps the value back across 0 without snap",
         KeyAxis(2.0f, 4.0f, false, false),
         0.1,
         {{{"left"}, kNoRow, 0, -0.2f, -1},
          {{"left"}, kNoRow, 0, -0.4f, -1},
          {{"right"}, kNoRow, 0, 0.2f, 1},
          {{"d"}, kNoRow, 0, 0.4f, 1}}},
        {"mirror: gravity helps a positive value down",
         KeyAxis(2.0f, 4.0f, false, false),
         0.1,
         {{{"d"}, kNoRow, 0, 0.2f, 1}, {{"d"}, kNoRow, 0, 0.4f, 1}, {{"a"}, kNoRow, 0, -0.2f, -1}}},
        {"snap resets to 0 first, then moves",
         KeyAxis(3.0f, 3.0f, true, false),
         0.1,
         {{{"right"}, kNoRow, 0, 0.3f, 1},
          {{"right"}, kNoRow, 0, 0.6f, 1},
          {{"left"}, kNoRow, 0, 0.0f, -1},
          {{"left"}, kNoRow, 0, -0.3f, -1},
          {{"right"}, kNoRow, 0, 0.0f, 1}}},
        {"both directions hold the value",
         KeyAxis(3.0f, 3.0f, true, false),
         0.1,
         {{{"right"}, kNoRow, 0, 0.3f, 1},
          {{"right", "left"}, kNoRow, 0, 0.3f, 0},
          {{"d", "a"}, kNoRow, 0, 0.3f, 0}}},
        {"clamped to 1 and -1",
         KeyAxis(1000.0f, 1000.0f, false, false),
         0.1,
         {{{"right"}, kNoRow, 0, 1.0f, 1},
          {{"right"}, kNoRow, 0, 1.0f, 1},
          {{}, kNoRow, 0, 0.0f, 0},
          {{"a"}, kNoRow, 0, -1.0f, -1}}},
        {"no gravity keeps the value when released",
         KeyAxis(2.0f, 0.0f, false, false),
         0.1,
         {{{"right"}, kNoRow, 0, 0.2f, 1}, {{}, kNoRow, 0, 0.2f, 0}, {{}, kNoRow, 0, 0.2f, 0}}},
        {"inverted keys report the negation and keep accumulating",
         KeyAxis(2.0f, 4.0f, false, true),
         0.1,
         {{{"right"}, kNoRow, 0, -0.2f, -1},
          {{"right"}, kNoRow, 0, -0.4f, -1},
          {{}, kNoRow, 0, 0.0f, 0},
          {{"left"}, kNoRow, 0, 0.2f, 1}}},
        {"joystick dead zone, rescaled beyond it",
         StickAxis(1, 4, 1.0f, 0.19f, false),
         0.1,
         {{{}, 1, 0.1f, 0.0f, 0.0f},
          {{}, 1, 0.595f, 0.5f, 0.5f},
          {{}, 1, 1.2f, 1.0f, 1.0f},
          {{}, 1, -0.595f, -0.5f, -0.5f},
          {{}, 1, -1.2f, -1.0f, -1.0f},
          {{}, 1, 0.19f, 0.0f, 0.0f},
          {{}, 1, -0.18f, 0.0f, 0.0f},
          {{}, 1, 0.0f, 0.0f, 0.0f}}},
        {"joystick sensitivity scales before the dead zone",
         StickAxis(1, 4, 2.0f, 0.19f, false),
         0.1,
         {{{}, 1, 0.3f, (0.6f - 0.19f) / 0.81f, (0.6f - 0.19f) / 0.81f}, {{}, 1, 0.6f, 1.0f, 1.0f}}},
        {"inverted joystick",
         StickAxis(1, 4, 1.0f, 0.19f, true),
         0.1,
         {{{}, 1, 0.595f, -0.5f, -0.5f}, {{}, 1, 0.595f, -0.5f, -0.5f}, {{}, 1, -1.5f, 1.0f, 1.0f}}},
        {"joystick reads only its own row",
         StickAxis(3, 4, 1.0f, 0.19f, false),
         0.1,
         {{{}, 2, 0.9f, 0.0f, 0.0f}, {{}, 3, 0.595f, 0.5f, 0.5f}}},
        {"any joystick follows the strongest stick",
         StickAxis(0, 4, 1.0f, 0.19f, false),
         0.1,
         {{{}, 7, 0.595f, 0.5f, 0.5f}, {{}, 11, -1.0f, -1.0f, -1.0f}}},
        {"a dead zone of the whole range leaves only full deflection",
         StickAxis(1, 4, 1.0f, 1.0f, false),
         0.1,
         {{{}, 1, 0.5f, 0.0f, 0.0f}, {{}, 1, 1.0f, 1.0f, 1.0f}, {{}, 1, -1.0f, -1.0f, -1.0f}}},
        {"mouse movement is scaled, not clamped",
         MouseMovementAxis(0, 0.1f),
         0.1,
         {{{}, InputManager::kMouseDeltaX, 25.0f, 2.5f, 2.5f},
          {{}, InputManager::kMouseDeltaY, 25.0f, 0.0f, 0.0f}}},
        {"mouse vertical",
         MouseMovementAxis(1, 0.5f),
         0.1,
         {{{}, InputManager::kMouseDeltaY, -4.0f, -2.0f, -2.0f}}},
        {"mouse first wheel",
         MouseMovementAxis(2, 1.0f),
         0.1,
         {{{}, InputManager::kMouseDeltaFirstWheel, 3.0f, 3.0f, 3.0f},
          {{}, InputManager::kMouseDeltaSecondWheel, 3.0f, 0.0f, 0.0f}}},
        {"mouse second wheel",
         MouseMovementAxis(3, 1.0f),
         0.1,
         {{{}, InputManager::kMouseDeltaSecondWheel, 2.0f, 2.0f, 2.0f}}},
        {"other mouse axes read the first wheel",
         MouseMovementAxis(9, 1.0f),
         0.1,
         {{{}, InputManager::kMouseDeltaFirstWheel, 5.0f, 5.0f, 5.0f}}},
        {"inverted mouse",
         MouseMovementAxis(0, 1.0f, true),
         0.1,
         {{{}, InputManager::kMouseDeltaX, 2.0f, -2.0f, -2.0f},
          {{}, InputManager::kMouseDeltaX, 2.0f, -2.0f, -2.0f}}},
    };

    for (const AxisCase& c : cases)
    {
        input->ClearAllInput();
        UseOnlyAxis(c.axis);
        HoldKeys({});
        int stepIndex = 0;
        for (const AxisStep& step : c.steps)
        {
            std::vector<int> keys;
            for (const char* name : step.keys)
                keys.push_back(Key(name));
            HoldKeys(keys);
            for (int row = 0; row < InputManager::kJoystickRows; ++row)
                input->SetJoystickPosition(row, c.axis.axis, 0.0f);
            if (step.row != kNoRow && c.axis.type == InputAxis::kJoystickAxis)
                input->SetJoystickPosition(step.row, c.axis.axis, step.position);
            if (step.row != kNoRow && c.axis.type == InputAxis::kMouseMovement)
                input->SetMouseDelta(InputManager::MouseDelta(step.row), step.position);
            Frame(c.dt);
            EXPECT_NEAR(step.value, input->GetAxis("Test"), 1e-5) << c.description << ", step " << stepIndex;
            EXPECT_NEAR(step.raw, input->GetAxisRaw("Test"), 1e-5) << c.description << ", step " << stepIndex;
            EndFrame();
            ++stepIndex;
        }
    }
}

TEST_F(InputManagerTest, DefaultHorizontalAtSixtyFramesPerSecond)
{
    HoldKeys({Key("right")});
    for (int frame = 1; frame <= 25; ++frame)
    {
        Frame(1.0 / 60.0);
        EXPECT_NEAR(std::min(1.0f, 0.05f * frame), input->GetAxis("Horizontal"), 1e-4) << frame;
        EXPECT_EQ(1.0f, input->GetAxisRaw("Horizontal"));
        EndFrame();
    }
    EXPECT_EQ(1.0f, input->GetAxis("Horizontal"));
    HoldKeys({});
    for (int frame = 1; frame <= 25; ++frame)
    {
        Frame(1.0 / 60.0);
        EXPECT_NEAR(std::max(0.0f, 1.0f - 0.05f * frame), input->GetAxis("Horizontal"), 1e-4) << frame;
        EndFrame();
    }
    EXPECT_EQ(0.0f, input->GetAxis("Horizontal"));
    EXPECT_EQ(0.0f, input->GetAxisRaw("Horizontal"));
}

TEST_F(InputManagerTest, DefaultHorizontalSnapsOnTheOppositeKey)
{
    HoldKeys({Key("right")});
    for (int frame = 0; frame < 12; ++frame)
    {
        Frame(1.0 / 60.0);
        EndFrame();
    }
    EXPECT_NEAR(0.6f, input->GetAxis("Horizontal"), 1e-4);
    HoldKeys({Key("left")});
    Frame(1.0 / 60.0);
    EXPECT_EQ(0.0f, input->GetAxis("Horizontal"));
    EXPECT_EQ(-1.0f, input->GetAxisRaw("Horizontal"));
    EndFrame();
    Frame(1.0 / 60.0);
    EXPECT_NEAR(-0.05f, input->GetAxis("Horizontal"), 1e-4);
}

TEST_F(InputManagerTest, DefaultAxes)
{
    const struct
    {
        const char* name;
        int type;
        const char* positive;
        const char* negative;
        const char* altPositive;
        const char* altNegative;
        float gravity, dead, sensitivity;
        bool snap, invert;
        int axis;
    } expected[] = {
        {"Horizontal", 0, "right", "left", "d", "a", 3, 0.001f, 3, true, false, 0},
        {"Vertical", 0, "up", "down", "w", "s", 3, 0.001f, 3, true, false, 0},
        {"Fire1", 0, "left ctrl", "", "mouse 0", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire2", 0, "left alt", "", "mouse 1", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire3", 0, "left shift", "", "mouse 2", "", 1000, 0.001f, 1000, false, false, 0},
        {"Jump", 0, "space", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Mouse X", 1, "", "", "", "", 0, 0, 0.1f, false, false, 0},
        {"Mouse Y", 1, "", "", "", "", 0, 0, 0.1f, false, false, 1},
        {"Mouse ScrollWheel", 1, "", "", "", "", 0, 0, 0.1f, false, false, 2},
        {"Horizontal", 2, "", "", "", "", 0, 0.19f, 1, false, false, 0},
        {"Vertical", 2, "", "", "", "", 0, 0.19f, 1, false, true, 1},
        {"Fire1", 0, "joystick button 0", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire2", 0, "joystick button 1", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire3", 0, "joystick button 2", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Jump", 0, "joystick button 3", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Submit", 0, "return", "", "joystick button 0", "", 1000, 0.001f, 1000, false, false, 0},
        {"Submit", 0, "enter", "", "space", "", 1000, 0.001f, 1000, false, false, 0},
        {"Cancel", 0, "escape", "", "joystick button 1", "", 1000, 0.001f, 1000, false, false, 0},
    };
    const std::vector<InputAxis>& axes = input->GetAxes();
    ASSERT_EQ(std::size(expected), axes.size());
    for (size_t i = 0; i < axes.size(); ++i)
    {
        const InputAxis& a = axes[i];
        const auto& e = expected[i];
        EXPECT_EQ(e.name, a.GetName()) << i;
        EXPECT_EQ(e.type, a.type) << i;
        EXPECT_EQ(e.positive, KeyCodeToString(a.positiveKey)) << i;
        EXPECT_EQ(e.negative, KeyCodeToString(a.negativeKey)) << i;
        EXPECT_EQ(e.altPositive, KeyCodeToString(a.altPositiveKey)) << i;
        EXPECT_EQ(e.altNegative, KeyCodeToString(a.altNegativeKey)) << i;
        EXPECT_EQ(e.gravity, a.gravity) << i;
        EXPECT_EQ(e.dead, a.dead) << i;
        EXPECT_EQ(e.sensitivity, a.sensitivity) << i;
        EXPECT_EQ(e.snap, a.snap) << i;
        EXPECT_EQ(e.invert, a.invert) << i;
        EXPECT_EQ(e.axis, a.axis) << i;
        EXPECT_EQ(0, a.joyNum) << i;
        EXPECT_EQ("", a.descriptiveName) << i;
        EXPECT_EQ("", a.descriptiveNegativeName) << i;
    }
}

TEST_F(InputManagerTest, AxesOfOneNameCombineAtQueryTime)
{
    const struct
    {
        float key;
        float stick;
        float expected;
    } cases[] = {{0.3f, -0.8f, -0.8f}, {-0.3f, 0.3f, -0.3f}, {0.0f, 0.0f, 0.0f}, {0.9f, 0.2f, 0.9f}};
    for (const auto& c : cases)
    {
        input->Reset();
        std::vector<InputAxis>& axes = input->GetAxes();
        // A key axis held in place without gravity, and the stick rescaled to the wanted value.
        axes[0].gravity = 0.0f;
        axes[0].sensitivity = std::fabs(c.key) / 0.1f;
        axes[0].snap = false;
        HoldKeys(c.key > 0   ? std::vector<int>{Key("right")}
                 : c.key < 0 ? std::vector<int>{Key("left")}
                             : std::vector<int>{});
        axes[9].dead = 0.0f;
        input->SetJoystickPosition(1, 0, c.stick);
        Frame(0.1);
        EXPECT_NEAR(c.expected, input->GetAxis("Horizontal"), 1e-5) << c.key << " " << c.stick;
        EndFrame();
        HoldKeys({});
    }
}

TEST_F(InputManagerTest, AxisLookupIsExactAndCaseSensitive)
{
    input->SetJoystickPosition(1, 1, 0.595f);
    Frame(0.1);
    // The default joystick Vertical is inverted.
    EXPECT_NEAR(-0.5f, input->GetAxis("Vertical"), 1e-5);
    EXPECT_NEAR(-0.5f, input->GetAxisRaw("Vertical"), 1e-5);
    EXPECT_EQ(0.0f, input->GetAxis("vertical"));
    EXPECT_EQ(0.0f, input->GetAxis("Vertical "));
    EXPECT_EQ(0.0f, input->GetAxis("Unknown"));
    EXPECT_EQ(0.0f, input->GetAxisRaw(""));
}

TEST_F(InputManagerTest, RenamedAxisIsFoundByItsNewName)
{
    input->GetAxes()[5].SetName("Leap");
    HoldKeys({Key("space")});
    Frame(0.1);
    EXPECT_EQ(1.0f, input->GetAxis("Leap"));
    EXPECT_EQ(0.0f, input->GetAxis("Jump"));
}

TEST_F(InputManagerTest, KeyPressedAndReleasedBetweenFrames)
{
    const int space = Key("space");
    input->SetKeyState(space, true);
    input->SetKeyState(space, false);
    EXPECT_TRUE(input->GetKey(space));
    EXPECT_TRUE(input->GetKeyDown(space));
    EXPECT_TRUE(input->GetKeyUp(space));
    Frame(0.1);
    EXPECT_EQ(1.0f, input->GetAxis("Jump"));
    EndFrame();
    EXPECT_FALSE(input->GetKey(space));
    EXPECT_FALSE(input->GetKeyDown(space));
    EXPECT_FALSE(input->GetKeyUp(space));
}

TEST_F(InputManagerTest, KeyStates)
{
    const int a = Key("a");
    input->SetKeyState(a, true);
    EXPECT_TRUE(input->GetKeyDown(a));
    EndFrame();
    // Held, no longer down; pressing again while held is no new press.
    input->SetKeyState(a, true);
    EXPECT_TRUE(input->GetKey(a));
    EXPECT_FALSE(input->GetKeyDown(a));
    input->SetKeyState(a, false);
    EXPECT_TRUE(input->GetKeyUp(a));
    EXPECT_FALSE(input->GetKey(a));
    EndFrame();
    // Releasing a key that is not held is no release.
    input->SetKeyState(a, false);
    EXPECT_FALSE(input->GetKeyUp(a));

    for (int code : {-1, 570, 100000})
    {
        input->SetKeyState(code, true);
        EXPECT_FALSE(input->GetKey(code)) << code;
        EXPECT_FALSE(input->GetKeyDown(code)) << code;
    }
    input->SetKeyState(0, true);
    EXPECT_FALSE(input->GetKey(0));
    EXPECT_FALSE(input->GetKeyDown(0));

    input->SetKeyState(569, true);
    EXPECT_TRUE(input->GetKey(569));
    EXPECT_FALSE(input->GetKey(568));
}

TEST_F(InputManagerTest, MouseButtonsAreKeyCodes)
{
    for (int button = 0; button < 7; ++button)
    {
        input->SetKeyState(323 + button, true);
        EXPECT_TRUE(input->GetMouseButton(button)) << button;
        EXPECT_TRUE(input->GetMouseButtonDown(button)) << button;
        input->SetKeyState(323 + button, false);
        EXPECT_TRUE(input->GetMouseButtonUp(button)) << button;
    }
    input->SetKeyState(330, true);
    EXPECT_FALSE(input->GetMouseButton(7));
    EXPECT_FALSE(input->GetMouseButton(-1));
    // "mouse 0" is the alternative key of the default Fire1.
    input->SetKeyState(323, true);
    Frame(0.1);
    EXPECT_EQ(1.0f, input->GetAxis("Fire1"));
}

TEST_F(InputManagerTest, JoystickTable)
{
    input->SetJoystickPosition(3, 5, 0.5f);
    input->SetJoystickPosition(5, 5, -0.7f);
    input->SetJoystickPosition(2, 6, 0.4f);
    input->SetJoystickPosition(4, 6, -0.4f);
    input->SetJoystickPosition(11, 19, -0.1f);
    input->SetJoystickPosition(0, 7, 0.9f);
    input->UpdateAxes();
    EXPECT_EQ(-0.7f, input->GetJoystickPosition(0, 5));
    EXPECT_EQ(0.4f, input->GetJoystickPosition(0, 6));
    EXPECT_EQ(-0.1f, input->GetJoystickPosition(0, 19));
    // Row 0 is rebuilt from the others.
    EXPECT_EQ(0.0f, input->GetJoystickPosition(0, 7));

    for (auto [row, axis] : std::vector<std::pair<int, int>>{{-1, 0}, {12, 0}, {0, -1}, {0, 20}, {-5, -5}})
    {
        input->SetJoystickPosition(row, axis, 1.0f);
        EXPECT_EQ(0.0f, input->GetJoystickPosition(row, axis)) << row << " " << axis;
    }
}

TEST_F(InputManagerTest, FrameResetAndClearingAll)
{
    input->SetKeyState(Key("w"), true);
    input->SetMouseDelta(InputManager::kMouseDeltaX, 3.0f);
    input->SetMouseDelta(InputManager::kMouseDeltaFirstWheel, 1.0f);
    input->SetMousePosition(Vector2f(10.0f, 20.0f));
    input->SetInputString("typed");
    input->SetCompositionString("comp");
    input->SetJoystickPosition(1, 1, 0.9f);
    Frame(0.1);
    EXPECT_NE(0.0f, input->GetAxis("Vertical"));

    input->ResetFrameInput();
    EXPECT_TRUE(input->GetKey(Key("w")));
    EXPECT_FALSE(input->GetKeyDown(Key("w")));
    EXPECT_EQ(0.0f, input->GetMouseDelta(InputManager::kMouseDeltaX));
    EXPECT_EQ(0.0f, input->GetMouseDelta(InputManager::kMouseDeltaFirstWheel));
    EXPECT_EQ("", input->GetInputString());
    EXPECT_EQ("comp", input->GetCompositionString());
    EXPECT_EQ(0.9f, input->GetJoystickPosition(1, 1));

    input->SetMouseDelta(InputManager::kMouseDeltaY, 2.0f);
    input->SetKeyState(Key("s"), true);
    input->CheckConsistency();
    EXPECT_FALSE(input->GetKey(Key("w")));
    EXPECT_FALSE(input->GetKeyDown(Key("s")));
    EXPECT_EQ(0.0f, input->GetJoystickPosition(1, 1));
    EXPECT_EQ(0.0f, input->GetMouseDelta(InputManager::kMouseDeltaY));
    EXPECT_EQ(0.0f, input->GetAxis("Vertical"));
    EXPECT_EQ(0.0f, input->GetAxisRaw("Vertical"));
    EXPECT_EQ(10.0f, input->GetMousePosition().x);
    EXPECT_EQ(20.0f, input->GetMousePosition().y);
    EXPECT_EQ("comp", input->GetCompositionString());
}

TEST_F(InputManagerTest, ResetRebuildsTheDefaults)
{
    input->GetAxes().clear();
    input->GetAxes().push_back(InputAxis("Only"));
    input->SetCompositionString("comp");
    input->Reset();
    EXPECT_EQ(18u, input->GetAxes().size());
    EXPECT_EQ("Horizontal", input->GetAxes()[0].GetName());
    EXPECT_EQ("", input->GetCompositionString());
}

TEST_F(InputManagerTest, ConstructionState)
{
    EXPECT_EQ(13, input->GetClassIDVirtual());
    EXPECT_EQ(input, &GetInputManager());
    EXPECT_TRUE(input->GetSimulateMouseWithTouches());
    EXPECT_FALSE(input->ShouldQuit());
    input->RequestQuit();
    EXPECT_TRUE(input->ShouldQuit());
    EXPECT_EQ(0, input->GetIMECompositionMode());
    EXPECT_EQ("", input->GetInputString());
    EXPECT_EQ(0.0f, input->GetMousePosition().x);
}

TEST_F(InputManagerTest, AxesFollowTheActiveDelta)
{
    // A frame of 0.25 s raises the default Horizontal by 3 * 0.25.
    HoldKeys({Key("d")});
    Frame(0.25);
    EXPECT_NEAR(0.75f, input->GetAxis("Horizontal"), 1e-5);
}
