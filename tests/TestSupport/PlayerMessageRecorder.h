#pragma once
// A component that records the player's messages to game objects as "<message> <argument>",
// for the tests of level loading, focus, pause and quit; a stamp, when set, goes before each
// record. Class 263 has no row of its own.
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"

class PlayerMessageRecorder : public Orvex::Component
{
public:
    static constexpr int kClassID = 263;
    explicit PlayerMessageRecorder(MemoryLabel label) : Orvex::Component(label) {}
    int GetClassIDVirtual() const override { return kClassID; }

    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }

    typedef std::string (*StampFunction)();
    static StampFunction& Stamp()
    {
        static StampFunction stamp = nullptr;
        return stamp;
    }

    // Registers the class under the name "MessageRecorder" once.
    static void RegisterClass()
    {
        if (Object::ClassIDToRTTI(kClassID) == nullptr)
            Object::RegisterClass(kClassID, ClassID(Component), "MessageRecorder", sizeof(PlayerMessageRecorder),
                                  &ConstructObject<PlayerMessageRecorder>, false);
    }
    // Between the creation and the building of the message table.
    static void RegisterHandlers()
    {
        RegisterMessageHandler(kClassID, kLevelWasLoaded, &RecordLevelWasLoaded, kMessageParamInt);
        RegisterMessageHandler(kClassID, kApplicationFocus, &RecordApplicationFocus, kMessageParamBool);
        RegisterMessageHandler(kClassID, kApplicationPause, &RecordApplicationPause, kMessageParamBool);
        RegisterMessageHandler(kClassID, kApplicationQuit, &RecordApplicationQuit, 0);
    }

private:
    static void Record(const std::string& text)
    {
        Messages().push_back(Stamp() != nullptr ? Stamp()() + " " + text : text);
    }
    static void RecordLevelWasLoaded(Object*, int, MessageData* data)
    {
        Record("OnLevelWasLoaded " + std::to_string(data->GetInt()));
    }
    static void RecordApplicationFocus(Object*, int, MessageData* data)
    {
        Record(std::string("OnApplicationFocus ") + (data->GetBool() ? "true" : "false"));
    }
    static void RecordApplicationPause(Object*, int, MessageData* data)
    {
        Record(std::string("OnApplicationPause ") + (data->GetBool() ? "true" : "false"));
    }
    static void RecordApplicationQuit(Object*, int, MessageData*) { Record("OnApplicationQuit"); }
};
