// The services' message queue: 10,000 messages posted and drained to their receiver at the
// frame's start, beside the same messages handed to the receiver straight from a vector; and
// the same drain when each message comes encoded as the native side sends it.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Services/Managed/Core/INativeMessageReceiver.h"
#include "Services/Managed/Core/NativeMessage.h"
#include "Services/Managed/Core/NativeMessageHandler.h"

namespace
{
constexpr int kMessages = 10000;

class CountingReceiver : public kvinternal::INativeMessageReceiver
{
public:
    void OnNativeMessageReceived(int32_t callbackMethod, const std::string& moduleIdentifier,
                                 const kvinternal::MessageArguments& arguments,
                                 const kvinternal::MessageData&) override
    {
        total += callbackMethod + static_cast<int64_t>(moduleIdentifier.size());
        if (arguments)
            total += static_cast<int64_t>(arguments->size());
    }
    int64_t total = 0;
};

const std::string kModule = "AnalyticsBackendGoogle";

void QueuedDrain(benchmark::State& state)
{
    kvinternal::NativeMessageHandler::Reset();
    CountingReceiver receiver;
    const int32_t id = kvinternal::NativeMessageHandler::RegisterMessageReceiver(&receiver);
    for (auto _ : state)
    {
        for (int i = 0; i < kMessages; ++i)
            kvinternal::NativeMessageHandler::FireNativeCallback(id, i & 7, kModule,
                                                                 kvinternal::MakeArguments({"event", "1"}));
        kvinternal::NativeMessageHandler::ProcessMessages();
    }
    benchmark::DoNotOptimize(receiver.total);
    state.SetItemsProcessed(state.iterations() * kMessages);
    kvinternal::NativeMessageHandler::Reset();
}
BENCHMARK(QueuedDrain)->Unit(benchmark::kMicrosecond);

void DirectFromVector(benchmark::State& state)
{
    CountingReceiver receiver;
    for (auto _ : state)
    {
        std::vector<kvinternal::NativeMessage> messages;
        messages.reserve(kMessages);
        for (int i = 0; i < kMessages; ++i)
            messages.push_back(kvinternal::NativeMessage{1, i & 7, kModule, kvinternal::MakeArguments({"event", "1"}),
                                                         std::nullopt});
        for (const kvinternal::NativeMessage& message : messages)
            receiver.OnNativeMessageReceived(message.CallbackMethod, message.ModuleIdentifier,
                                             message.MessageArguments_, message.MessageData_);
    }
    benchmark::DoNotOptimize(receiver.total);
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(DirectFromVector)->Unit(benchmark::kMicrosecond);

void EncodedQueuedDrain(benchmark::State& state)
{
    // The decode's buffer logs its first growth through the script host.
    static const bool hostStarted = [] {
        RegisterScriptingLibrary();
        ScriptingRuntimeStartup(0, nullptr);
        return true;
    }();
    benchmark::DoNotOptimize(hostStarted);
    kvinternal::NativeMessageHandler::Reset();
    CountingReceiver receiver;
    const int32_t id = kvinternal::NativeMessageHandler::RegisterMessageReceiver(&receiver);
    static const char kBlock[] = "event\0" "1\0";
    for (auto _ : state)
    {
        for (int i = 0; i < kMessages; ++i)
            kvinternal::NativeMessageHandler::DecodeAndPost(id, i & 7, kModule.data(),
                                                            static_cast<int32_t>(kModule.size()), kBlock,
                                                            static_cast<int32_t>(sizeof(kBlock) - 1), 2, nullptr, 0);
        kvinternal::NativeMessageHandler::ProcessMessages();
    }
    benchmark::DoNotOptimize(receiver.total);
    state.SetItemsProcessed(state.iterations() * kMessages);
    kvinternal::NativeMessageHandler::Reset();
}
BENCHMARK(EncodedQueuedDrain)->Unit(benchmark::kMicrosecond);
} // namespace
