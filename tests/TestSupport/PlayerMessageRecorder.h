#pragma once
// A component that records the player's messages to game objects as "<message> <argument>",
// for the tests of level loading and focus. Class 263 has no row of its own.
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
    }

private:
    static void RecordLevelWasLoaded(Object*, int, MessageData* data)
    {
        Messages().push_back("OnLevelWasLoaded " + std::to_string(data->GetInt()));
    }
    static void RecordApplicationFocus(Object*, int, MessageData* data)
    {
        Messages().push_back(std::string("OnApplicationFocus ") + (data->GetBool() ? "true" : "false"));
    }
};
