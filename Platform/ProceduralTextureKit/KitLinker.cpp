// The linker: pushed assemblies with their UIDs renumbered where they collide, shuffled
// outputs, constants and the output selection, linked into one program's bytes.
#include <cmath>
#include <map>
#include <new>
#include <set>
#include "Platform/ProceduralTextureKit/KitAssembly.h"
#include "Platform/ProceduralTextureKit/KitProgram.h"
#include "Platform/ProceduralTextureKit/ProceduralTextureKit.h"

struct ptkLinkerContext
{
    ptkLinkerCallback uidCallback = nullptr;
    int handles = 0;
};

struct ptkLinkerHandle
{
    ptkLinkerContext* context = nullptr;
    std::vector<ptk::ProgramInput> inputs;
    std::vector<ptk::AssemblyOutput> sources;
    std::vector<ptk::ShuffledOutput> shuffles;
    std::set<uint32_t> inputUIDs, outputUIDs;
    std::set<uint32_t> selected;
    std::vector<uint8_t> binary;
    bool linked = false;
    std::string lastError;

    int Fail(int code, std::string message)
    {
        lastError = std::move(message);
        return code;
    }
    int Succeed()
    {
        lastError.clear();
        return ptkOk;
    }
};

namespace
{
// The next UID of a kind: one above the largest in use (UIDs are never 0).
uint32_t NextFreeUID(const std::set<uint32_t>& used)
{
    if (used.empty())
        return 1;
    uint32_t candidate = *used.rbegin() + 1;
    if (candidate != 0)
        return candidate;
    // The top UID is taken: the first gap from the bottom.
    candidate = 1;
    for (uint32_t uid : used)
    {
        if (uid != candidate)
            break;
        ++candidate;
    }
    return candidate;
}

void Remap(uint32_t& uid, const std::map<uint32_t, uint32_t>& renumbered)
{
    const auto it = renumbered.find(uid);
    if (uid != 0 && it != renumbered.end())
        uid = it->second;
}

const ptk::AssemblyOutput* FindSource(const ptkLinkerHandle& handle, uint32_t uid)
{
    for (const ptk::AssemblyOutput& source : handle.sources)
        if (source.uid == uid)
            return &source;
    return nullptr;
}
} // namespace

int ptkCreateLinkerContext(ptkLinkerContext** context, uint32_t apiVersion, int32_t target)
{
    if (!context)
        return ptkErrorInvalidArgument;
    *context = nullptr;
    if (apiVersion != kPtkApiVersion || target != kPtkTarget)
        return ptkErrorVersion;
    *context = new (std::nothrow) ptkLinkerContext();
    return *context ? ptkOk : ptkErrorOutOfMemory;
}

int ptkRegisterLinkerCallback(ptkLinkerContext* context, int32_t kind, ptkLinkerCallback callback)
{
    if (!context || kind != ptkCallbackUIDCollision)
        return ptkErrorInvalidArgument;
    context->uidCallback = callback;
    return ptkOk;
}

int ptkReleaseLinkerContext(ptkLinkerContext* context)
{
    if (!context)
        return ptkErrorInvalidArgument;
    // Handles point at their context: it outlives them.
    if (context->handles != 0)
        return ptkErrorState;
    delete context;
    return ptkOk;
}

int ptkCreateLinkerHandle(ptkLinkerHandle** handle, ptkLinkerContext* context)
{
    if (!handle || !context)
        return ptkErrorInvalidArgument;
    *handle = new (std::nothrow) ptkLinkerHandle();
    if (!*handle)
        return ptkErrorOutOfMemory;
    (*handle)->context = context;
    ++context->handles;
    return ptkOk;
}

int ptkReleaseLinkerHandle(ptkLinkerHandle* handle)
{
    if (!handle)
        return ptkErrorInvalidArgument;
    --handle->context->handles;
    delete handle;
    return ptkOk;
}

const char* ptkLinkerLastError(const ptkLinkerHandle* handle)
{
    return handle ? handle->lastError.c_str() : "no handle";
}

int substanceLinkerHandlePushAssemblyMemory(ptkLinkerHandle* handle, const void* data, size_t size)
{
    if (!handle)
        return ptkErrorInvalidArgument;
    if (handle->linked)
        return handle->Fail(ptkErrorState, "already linked");
    ptk::Assembly assembly;
    std::string error;
    if (!ptk::ReadAssembly(data, size, assembly, error))
        return handle->Fail(ptkErrorAssembly, error);

    // Renumber what collides with earlier pushes; the callback hears of each change.
    std::map<uint32_t, uint32_t> inputRenumbered, outputRenumbered;
    std::set<uint32_t> inputUIDs = handle->inputUIDs, outputUIDs = handle->outputUIDs;
    std::vector<std::pair<uint32_t, uint32_t>> inputReports, outputReports;
    for (const ptk::AssemblyGraph& graph : assembly.graphs)
    {
        for (const ptk::AssemblyInput& input : graph.inputs)
            if (handle->inputUIDs.count(input.uid))
                inputReports.emplace_back(input.uid, 0);
            else
                inputUIDs.insert(input.uid);
        for (const ptk::AssemblyOutput& output : graph.outputs)
            if (handle->outputUIDs.count(output.uid))
                outputReports.emplace_back(output.uid, 0);
            else
                outputUIDs.insert(output.uid);
    }
    for (auto& report : inputReports)
    {
        report.second = NextFreeUID(inputUIDs);
        inputUIDs.insert(report.second);
        inputRenumbered[report.first] = report.second;
    }
    for (auto& report : outputReports)
    {
        report.second = NextFreeUID(outputUIDs);
        outputUIDs.insert(report.second);
        outputRenumbered[report.first] = report.second;
    }

    for (ptk::AssemblyGraph& graph : assembly.graphs)
    {
        for (ptk::AssemblyInput& input : graph.inputs)
        {
            Remap(input.uid, inputRenumbered);
            ptk::ProgramInput programInput;
            programInput.uid = input.uid;
            programInput.name = input.name;
            programInput.valueType = input.valueType;
            for (int i = 0; i < 4; ++i)
                programInput.value[i] = input.value[i];
            handle->inputs.push_back(programInput);
        }
        for (ptk::AssemblyOutput& output : graph.outputs)
        {
            Remap(output.uid, outputRenumbered);
            Remap(output.a.inputUID, inputRenumbered);
            Remap(output.b.inputUID, inputRenumbered);
            Remap(output.cells.inputUID, inputRenumbered);
            Remap(output.sizeInputUID, inputRenumbered);
            handle->sources.push_back(output);
        }
    }
    handle->inputUIDs = std::move(inputUIDs);
    handle->outputUIDs = std::move(outputUIDs);
    if (ptkLinkerCallback callback = handle->context->uidCallback)
    {
        for (const auto& report : outputReports)
            callback(ptkUIDKindOutput, report.first, report.second);
        for (const auto& report : inputReports)
            callback(ptkUIDKindInput, report.first, report.second);
    }
    return handle->Succeed();
}

int ptkCreateShuffledOutput(ptkLinkerHandle* handle, uint32_t* newOutputUID, int32_t format, int32_t mipCount,
                            int32_t layoutVersion, const ptkChannelDescription* description)
{
    if (!handle || !newOutputUID || !description)
        return ptkErrorInvalidArgument;
    if (handle->linked)
        return handle->Fail(ptkErrorState, "already linked");
    if (layoutVersion != kPtkChannelLayoutVersion)
        return handle->Fail(ptkErrorVersion, "unknown channel layout version");
    if (format != ptkFormatRGBA8 && format != ptkFormatCompressed4)
        return handle->Fail(ptkErrorInvalidArgument, "unknown format " + std::to_string(format));
    if (mipCount < 0 || mipCount > ptk::kMaxMipCount)
        return handle->Fail(ptkErrorInvalidArgument, "bad mip count " + std::to_string(mipCount));
    if (description->levelsUsed > 1)
        return handle->Fail(ptkErrorInvalidArgument, "levels flag must be 0 or 1");
    for (const ptkChannelEntry& e : description->channels)
    {
        if (!FindSource(*handle, e.sourceOutputUID))
            return handle->Fail(ptkErrorUnknownUID, "no output " + std::to_string(e.sourceOutputUID));
        if (e.sourceChannel < 0 || e.sourceChannel > 3 || !std::isfinite(e.levelLow) || !std::isfinite(e.levelHigh))
            return handle->Fail(ptkErrorInvalidArgument, "bad channel entry");
    }
    ptk::ShuffledOutput shuffle;
    shuffle.uid = NextFreeUID(handle->outputUIDs);
    shuffle.format = format;
    shuffle.mipCount = mipCount;
    shuffle.description = *description;
    handle->outputUIDs.insert(shuffle.uid);
    handle->shuffles.push_back(shuffle);
    *newOutputUID = shuffle.uid;
    return handle->Succeed();
}

int ptkSetConstantInput(ptkLinkerHandle* handle, uint32_t inputUID, const int32_t values[4])
{
    if (!handle || !values)
        return ptkErrorInvalidArgument;
    if (handle->linked)
        return handle->Fail(ptkErrorState, "already linked");
    for (ptk::ProgramInput& input : handle->inputs)
        if (input.uid == inputUID)
        {
            if (input.valueType == ptk::kImage)
                return handle->Fail(ptkErrorInvalidArgument, "an image input cannot be constant");
            for (int i = 0; i < 4; ++i)
                input.value[i] = float(values[i]);
            input.constant = true;
            return handle->Succeed();
        }
    return handle->Fail(ptkErrorUnknownUID, "no input " + std::to_string(inputUID));
}

int substanceLinkerHandleSelectOutputs(ptkLinkerHandle* handle, int32_t mode, uint32_t outputUID)
{
    if (!handle)
        return ptkErrorInvalidArgument;
    if (handle->linked)
        return handle->Fail(ptkErrorState, "already linked");
    if (mode == ptkSelectUnselectAll)
    {
        if (outputUID != 0)
            return handle->Fail(ptkErrorInvalidArgument, "unselecting all takes UID 0");
        handle->selected.clear();
        return handle->Succeed();
    }
    if (mode != Substance_Linker_Select_Select)
        return handle->Fail(ptkErrorInvalidArgument, "unknown selection mode " + std::to_string(mode));
    if (!handle->outputUIDs.count(outputUID))
        return handle->Fail(ptkErrorUnknownUID, "no output " + std::to_string(outputUID));
    handle->selected.insert(outputUID);
    return handle->Succeed();
}

int substanceLinkerHandleLink(ptkLinkerHandle* handle, const void** binary, size_t* length)
{
    if (!handle || !binary || !length)
        return ptkErrorInvalidArgument;
    if (!handle->linked)
    {
        if (handle->sources.empty())
            return handle->Fail(ptkErrorState, "nothing pushed");
        if (handle->selected.empty())
            return handle->Fail(ptkErrorState, "no output selected");
        // Kept: the selected outputs and the shuffled copies made of them; what a kept copy
        // reads comes along.
        ptk::Program program;
        program.inputs = handle->inputs;
        std::set<uint32_t> neededSources, derived;
        for (const ptk::ShuffledOutput& shuffle : handle->shuffles)
        {
            bool keep = handle->selected.count(shuffle.uid) != 0;
            for (const ptkChannelEntry& e : shuffle.description.channels)
                keep = keep || handle->selected.count(e.sourceOutputUID) != 0;
            if (!keep)
                continue;
            program.shuffles.push_back(shuffle);
            program.products.push_back(shuffle.uid);
            for (const ptkChannelEntry& e : shuffle.description.channels)
            {
                neededSources.insert(e.sourceOutputUID);
                if (handle->selected.count(e.sourceOutputUID))
                    derived.insert(e.sourceOutputUID);
            }
        }
        for (const ptk::AssemblyOutput& source : handle->sources)
            if (handle->selected.count(source.uid) && !derived.count(source.uid))
            {
                neededSources.insert(source.uid);
                program.products.push_back(source.uid);
            }
        for (const ptk::AssemblyOutput& source : handle->sources)
            if (neededSources.count(source.uid))
                program.sources.push_back(source);
        ptk::WriteProgram(program, handle->binary);
        handle->linked = true;
    }
    *binary = handle->binary.data();
    *length = handle->binary.size();
    return handle->Succeed();
}
