// One native message as the channel carries it, decoded by the managed queue and delivered.
// The first bytes pick the argument count and where the module identifier and binary data
// end; the rest is the argument block. Invariants: decoding never yields more arguments than
// the count, each decoded argument is a piece of the block, and the message is delivered once.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Services/Managed/Core/INativeMessageReceiver.h"
#include "Services/Managed/Core/NativeMessageHandler.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/iOS/Core/PictureFiles.h"

namespace
{
// The queue logs through the script host's log (a growing buffer, a raising receiver), so the
// host is brought up once.
void StartScriptHost()
{
    static const bool started = [] {
        RegisterScriptingLibrary();
        ScriptingRuntimeStartup(0, nullptr);
        return true;
    }();
    (void)started;
}

void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

class Receiver : public kvinternal::INativeMessageReceiver
{
public:
    void OnNativeMessageReceived(int32_t, const std::string&, const kvinternal::MessageArguments& arguments,
                                 const kvinternal::MessageData&) override
    {
        ++deliveries;
        last = arguments;
    }
    int deliveries = 0;
    kvinternal::MessageArguments last;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartScriptHost();
    if (size < 3)
        return 0;
    const int32_t count = static_cast<int8_t>(data[0]);
    const size_t moduleSize = data[1] % 16;
    const size_t dataSize = data[2] % 16;
    const uint8_t* rest = data + 3;
    size_t left = size - 3;
    const size_t moduleBytes = moduleSize < left ? moduleSize : left;
    const std::string module(reinterpret_cast<const char*>(rest), moduleBytes);
    rest += moduleBytes;
    left -= moduleBytes;
    const size_t binaryBytes = dataSize < left ? dataSize : left;
    const uint8_t* binary = rest;
    rest += binaryBytes;
    left -= binaryBytes;
    const std::string block(reinterpret_cast<const char*>(rest), left);

    Receiver receiver;
    const int32_t id = kvinternal::NativeMessageHandler::RegisterMessageReceiver(&receiver);
    kvutil::PluginRegistry::NativeMessageReceivedCallback(id, 0, module.data(), static_cast<int32_t>(module.size()),
                                                          block.data(), static_cast<int32_t>(block.size()), count,
                                                          binaryBytes > 0 ? binary : nullptr,
                                                          static_cast<int32_t>(binaryBytes));
    kvinternal::NativeMessageHandler::ProcessMessages();
    kvinternal::NativeMessageHandler::UnregisterMessageReceiver(id);
    Check(receiver.deliveries == 1, "delivered once");
    if (receiver.last)
    {
        Check(count > 0 && receiver.last->size() == static_cast<size_t>(count), "as many entries as the count");
        for (const auto& argument : *receiver.last)
            if (argument)
                Check(block.find(*argument) != std::string::npos, "arguments come from the block");
    }
    // The same bytes as a picture the gallery would be handed.
    CanDecodePicture(std::vector<uint8_t>(data, data + size));
    return 0;
}
