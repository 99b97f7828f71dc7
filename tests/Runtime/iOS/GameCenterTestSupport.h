#pragma once
// A recording stand-in of the scripting side for the game service bridge, installed with
// the local game service on a file of the test's own and the bridge reset around the test.
#include <gtest/gtest.h>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "Platform/GameService/LocalGameService.h"
#include "Runtime/iOS/GameCenterCallbackQueue.h"
#include "Runtime/iOS/GameCenterPlatform.h"
#include "Runtime/iOS/GameCenterScripting.h"
#include "tests/Runtime/iOS/GameServiceAnswers.h"
#include "tests/TestSupport/TestTempFolder.h"

class RecordingGameCenterSide : public GameCenterScriptingSide
{
public:
    struct Call
    {
        std::string method;
        GameCenterObject owner = nullptr;
        GameCenterArguments arguments;
        std::thread::id thread;
    };

    void InvokeStatic(const char* method, const GameCenterArguments& arguments) override
    {
        Record(method, nullptr, arguments);
    }
    bool OwnerHasMethod(GameCenterObject, const char* method) override
    {
        return ownerAnswersSetScores || std::string(method) != "SetScores";
    }
    void InvokeOnOwner(GameCenterObject owner, const char* method, const GameCenterArguments& arguments) override
    {
        Record(method, owner, arguments);
    }
    GameCenterObject CreateTexture(int width, int height, const std::vector<uint8_t>*) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        textureSizes.push_back({width, height});
        return reinterpret_cast<GameCenterObject>(uintptr_t(0x1000 + textureSizes.size()));
    }
    void AttachCurrentThread() override { ++attachments; }
    void DetachCurrentThread() override { ++detachments; }

    std::vector<Call> TakeCalls()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<Call> taken;
        taken.swap(calls);
        return taken;
    }
    std::vector<std::string> TakeMethods()
    {
        std::vector<std::string> methods;
        for (const Call& call : TakeCalls())
            methods.push_back(call.method);
        return methods;
    }

    std::mutex mutex;
    std::vector<Call> calls;
    std::vector<std::pair<int, int>> textureSizes;
    std::atomic<int> attachments{0};
    std::atomic<int> detachments{0};
    bool ownerAnswersSetScores = true;

private:
    void Record(const char* method, GameCenterObject owner, const GameCenterArguments& arguments)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(Call{method, owner, arguments, std::this_thread::get_id()});
    }
};

class GameCenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetGameCenterBridge();
        GetLocalGameService().Close();
        m_Path = TestTempFolder("GameCenter") + "/GameService/LocalGameService.txt";
        std::filesystem::remove_all(std::filesystem::path(m_Path).parent_path());
        std::string error;
        ASSERT_TRUE(GetLocalGameService().Open(m_Path, &error)) << error;
        SetGameCenterScriptingSide(&m_Side);
    }

    void TearDown() override
    {
        ResetGameCenterBridge();
        GetLocalGameService().Close();
        SetGameCenterScriptingSide(nullptr);
    }

    // The service's answers have all come in.
    static void Settle() { SettleGameServiceAnswers(); }

    // Frames of the loop: each delivers one queued callback.
    std::vector<std::string> DeliverQueued()
    {
        std::vector<std::string> delivered;
        while (GetPendingGameCenterCallbackCount() != 0)
        {
            RunPendingGameCenterCallback();
            for (const RecordingGameCenterSide::Call& call : m_Side.TakeCalls())
            {
                std::string text = call.method;
                if (!call.arguments.empty() && std::holds_alternative<int32_t>(call.arguments[0]))
                    text += "(" + std::to_string(std::get<int32_t>(call.arguments[0])) + ")";
                delivered.push_back(text);
            }
        }
        return delivered;
    }

    void SignIn()
    {
        GameCenterPlatform::Internal_Authenticate();
        Settle();
        ASSERT_EQ(std::vector<std::string>{"AuthenticateCallbackWrapper(1)"}, DeliverQueued());
        m_Side.TakeCalls();
    }

    std::string m_Path;
    RecordingGameCenterSide m_Side;
};
