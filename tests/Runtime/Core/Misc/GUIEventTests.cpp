#include <gtest/gtest.h>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "Runtime/Core/Misc/GUIEvent.h"

namespace
{
char* NewCommandName(const char* text)
{
    char* name = new char[std::strlen(text) + 1];
    std::strcpy(name, text);
    return name;
}

// Every plain field set to a value of its own.
void FillPlainFields(GUIEvent& event)
{
    event.type = GUIEvent::KeyDown;
    event.mousePosition = Vector2f(10.5f, 20.25f);
    event.delta = Vector2f(-1.0f, 2.0f);
    event.button = 1;
    event.modifiers = GUIEvent::Shift;
    event.pressure = 1.0f;
    event.clickCount = 3;
    event.character = 0x20AC;
    event.keyCode = 273;
}

void ExpectPlainFieldsEqual(const GUIEvent& expected, const GUIEvent& actual)
{
    EXPECT_EQ(expected.type, actual.type);
    EXPECT_EQ(expected.mousePosition, actual.mousePosition);
    EXPECT_EQ(expected.delta, actual.delta);
    EXPECT_EQ(expected.button, actual.button);
    EXPECT_EQ(expected.modifiers, actual.modifiers);
    EXPECT_EQ(expected.pressure, actual.pressure);
    EXPECT_EQ(expected.clickCount, actual.clickCount);
    EXPECT_EQ(expected.character, actual.character);
    EXPECT_EQ(expected.keyCode, actual.keyCode);
}
} // namespace

TEST(GUIEvent, FieldLayout)
{
    EXPECT_EQ(0u, offsetof(GUIEvent, type));
    EXPECT_EQ(4u, offsetof(GUIEvent, mousePosition));
    EXPECT_EQ(12u, offsetof(GUIEvent, delta));
    EXPECT_EQ(20u, offsetof(GUIEvent, button));
    EXPECT_EQ(24u, offsetof(GUIEvent, modifiers));
    EXPECT_EQ(28u, offsetof(GUIEvent, pressure));
    EXPECT_EQ(32u, offsetof(GUIEvent, clickCount));
    EXPECT_EQ(36u, offsetof(GUIEvent, character));
    EXPECT_EQ(38u, offsetof(GUIEvent, keyCode));
    EXPECT_EQ(40u, offsetof(GUIEvent, commandName));
    EXPECT_EQ(48u, sizeof(GUIEvent));
}

TEST(GUIEvent, EventKindValues)
{
    const std::vector<std::pair<int, int>> kinds = {
        {GUIEvent::MouseDown, 0}, {GUIEvent::MouseUp, 1}, {GUIEvent::MouseMove, 2}, {GUIEvent::MouseDrag, 3},
        {GUIEvent::KeyDown, 4},   {GUIEvent::Repaint, 7}, {GUIEvent::Layout, 8},    {GUIEvent::Ignore, 11},
        {GUIEvent::Used, 12},
    };
    for (const auto& kind : kinds)
        EXPECT_EQ(kind.second, kind.first);
    EXPECT_EQ(1, GUIEvent::Shift);
}

TEST(GUIEvent, NewEventIsIgnoreWithZeroFields)
{
    // Construct over dirty memory so that zeroes cannot come from the storage.
    alignas(GUIEvent) unsigned char storage[sizeof(GUIEvent)];
    std::memset(storage, 0xAB, sizeof(storage));
    GUIEvent* event = new (storage) GUIEvent();
    EXPECT_EQ(11, event->type);
    EXPECT_EQ(0.0f, event->mousePosition.x);
    EXPECT_EQ(0.0f, event->mousePosition.y);
    EXPECT_EQ(0.0f, event->delta.x);
    EXPECT_EQ(0.0f, event->delta.y);
    EXPECT_EQ(0, event->button);
    EXPECT_EQ(0, event->modifiers);
    EXPECT_EQ(0.0f, event->pressure);
    EXPECT_EQ(0, event->clickCount);
    EXPECT_EQ(0, event->character);
    EXPECT_EQ(0, event->keyCode);
    EXPECT_EQ(nullptr, event->commandName);
    event->~GUIEvent();
}

TEST(GUIEvent, CopyConstructionGivesTheCopyItsOwnCommandName)
{
    const std::vector<const char*> names = {nullptr, "", "Copy", "SelectAll", "a rather longer command name"};
    for (const char* name : names)
    {
        GUIEvent source;
        FillPlainFields(source);
        if (name != nullptr)
            source.commandName = NewCommandName(name);
        GUIEvent copy(source);
        ExpectPlainFieldsEqual(source, copy);
        if (name == nullptr)
        {
            EXPECT_EQ(nullptr, copy.commandName) << "null stays null, not an empty text";
            continue;
        }
        ASSERT_NE(nullptr, copy.commandName) << name;
        EXPECT_NE(source.commandName, copy.commandName) << name;
        EXPECT_STREQ(name, copy.commandName);
        EXPECT_EQ(std::strlen(name), std::strlen(copy.commandName));
    }
}

TEST(GUIEvent, CopyOfAnEmptyCommandNameIsOneNulByte)
{
    GUIEvent source;
    source.commandName = NewCommandName("");
    GUIEvent copy(source);
    ASSERT_NE(nullptr, copy.commandName);
    EXPECT_NE(source.commandName, copy.commandName);
    EXPECT_EQ('\0', copy.commandName[0]);
}

TEST(GUIEvent, DestroyingTheSourceLeavesTheCopyIntact)
{
    for (const char* name : {"", "Paste"})
    {
        auto source = std::make_unique<GUIEvent>();
        FillPlainFields(*source);
        source->commandName = NewCommandName(name);
        GUIEvent copy(*source);
        GUIEvent assigned;
        assigned.CopyFrom(*source);
        source.reset();
        ASSERT_NE(nullptr, copy.commandName);
        EXPECT_STREQ(name, copy.commandName);
        ASSERT_NE(nullptr, assigned.commandName);
        EXPECT_STREQ(name, assigned.commandName);
        EXPECT_EQ(GUIEvent::KeyDown, copy.type);
    }
}

TEST(GUIEvent, CopyFromReleasesAndReplacesTheCommandName)
{
    struct Case
    {
        const char* target;
        const char* source;
    };
    const std::vector<Case> cases = {
        {"Old", "New"}, {"Old", nullptr}, {nullptr, "New"}, {nullptr, nullptr}, {"Old", ""}, {"", "Longer name"},
    };
    for (const Case& c : cases)
    {
        GUIEvent source;
        FillPlainFields(source);
        if (c.source != nullptr)
            source.commandName = NewCommandName(c.source);
        GUIEvent target;
        target.type = GUIEvent::Used;
        target.clickCount = 9;
        if (c.target != nullptr)
            target.commandName = NewCommandName(c.target);

        target.CopyFrom(source);
        ExpectPlainFieldsEqual(source, target);
        if (c.source == nullptr)
        {
            EXPECT_EQ(nullptr, target.commandName);
            continue;
        }
        ASSERT_NE(nullptr, target.commandName);
        EXPECT_NE(source.commandName, target.commandName);
        EXPECT_STREQ(c.source, target.commandName);
    }
}

TEST(GUIEvent, AssignmentCopiesLikeCopyFrom)
{
    GUIEvent source;
    FillPlainFields(source);
    source.commandName = NewCommandName("Delete");
    GUIEvent target;
    target.commandName = NewCommandName("Old");
    target = source;
    ExpectPlainFieldsEqual(source, target);
    ASSERT_NE(nullptr, target.commandName);
    EXPECT_NE(source.commandName, target.commandName);
    EXPECT_STREQ("Delete", target.commandName);
}

TEST(GUIEvent, CopyFromItselfKeepsTheCommandName)
{
    GUIEvent event;
    FillPlainFields(event);
    event.commandName = NewCommandName("Duplicate");
    GUIEvent& same = event;
    event.CopyFrom(same);
    ASSERT_NE(nullptr, event.commandName);
    EXPECT_STREQ("Duplicate", event.commandName);
    EXPECT_EQ(GUIEvent::KeyDown, event.type);
}
