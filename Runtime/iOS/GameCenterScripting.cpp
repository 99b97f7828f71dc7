#include "Runtime/iOS/GameCenterScripting.h"
#include <atomic>
#include "Runtime/Core/Threads/Thread.h"

namespace
{
std::atomic<GameCenterScriptingSide*> gSide{nullptr};

class ThreadAttachment
{
public:
    explicit ThreadAttachment(GameCenterScriptingSide* side)
        : m_Side(Thread::CurrentThreadIsMainThread() ? nullptr : side)
    {
        if (m_Side != nullptr)
            m_Side->AttachCurrentThread();
    }
    ~ThreadAttachment()
    {
        if (m_Side != nullptr)
            m_Side->DetachCurrentThread();
    }
    ThreadAttachment(const ThreadAttachment&) = delete;
    ThreadAttachment& operator=(const ThreadAttachment&) = delete;

private:
    GameCenterScriptingSide* m_Side;
};
} // namespace

void SetGameCenterScriptingSide(GameCenterScriptingSide* side)
{
    gSide = side;
}

GameCenterScriptingSide* GetGameCenterScriptingSide()
{
    return gSide;
}

void InvokeGameCenterCallback(const char* method, const GameCenterArguments& arguments)
{
    GameCenterScriptingSide* side = gSide;
    if (side == nullptr)
        return;
    ThreadAttachment attachment(side);
    side->InvokeStatic(method, arguments);
}

void InvokeGameCenterOwnerCallback(GameCenterObject owner, const char* method, const GameCenterArguments& arguments)
{
    GameCenterScriptingSide* side = gSide;
    if (side == nullptr || owner == nullptr)
        return;
    ThreadAttachment attachment(side);
    side->InvokeOnOwner(owner, method, arguments);
}

bool GameCenterOwnerHasMethod(GameCenterObject owner, const char* method)
{
    GameCenterScriptingSide* side = gSide;
    return side != nullptr && owner != nullptr && side->OwnerHasMethod(owner, method);
}

GameCenterObject CreateGameCenterTexture(int width, int height, const std::vector<uint8_t>* png)
{
    GameCenterScriptingSide* side = gSide;
    if (side == nullptr)
        return nullptr;
    ThreadAttachment attachment(side);
    return side->CreateTexture(width, height, png);
}
