#pragma once
// The scripting side of the game service bridge: the bridge's calls by method name reach
// the private entry points of GameCenterPlatform and the leaderboard entry points of a
// GcLeaderboard, with the bridge's records turned into the API's; the textures it asks for
// are the API's Texture2D, kept alive for the run as the platform's images are.
#include <mutex>
#include <vector>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Runtime/iOS/GameCenterScripting.h"
#include "ScriptAPI/Texture2D.h"

class GameCenterEntryPoints final : public GameCenterScriptingSide
{
public:
    // An unknown name, or arguments the method does not take, log an error and call nothing;
    // an exception raised by an entry point is logged and goes no further.
    void InvokeStatic(const char* method, const GameCenterArguments& arguments) override;
    bool OwnerHasMethod(GameCenterObject owner, const char* method) override;
    void InvokeOnOwner(GameCenterObject owner, const char* method, const GameCenterArguments& arguments) override;
    GameCenterObject CreateTexture(int width, int height, const std::vector<uint8_t>* png) override;
    void AttachCurrentThread() override;
    void DetachCurrentThread() override;

    // Lets go of the textures made so far (tests).
    void ReleaseTextures();

private:
    std::mutex m_TexturesMutex;
    std::vector<Ref<OrvexEngine::Texture2D>> m_Textures;
};

// The one installed by RegisterGameCenterNatives.
GameCenterEntryPoints& GetGameCenterEntryPoints();
