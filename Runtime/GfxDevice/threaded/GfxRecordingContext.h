#pragma once
// Where the threaded client's commands go: the main ring, or the growable buffer of a display
// list being recorded with the patches and state the list needs to be replayed.
#include <cstdint>
#include "Runtime/GfxDevice/threaded/DisplayListData.h"

class CommandStreamBuffer;
class ThreadedDisplayList;

struct GfxRecordingContext
{
    enum : int32_t
    {
        kFogUntouched = -1,
        kFogDisabled = -2,
    };

    GfxRecordingContext() : stream(nullptr) { Reset(); }
    void Reset()
    {
        for (dynamic_array<DisplayListPatch>& list : patches)
            list.clear();
        fogOffset = kFogUntouched;
        uncacheable = false;
        shadersSet = false;
        for (bool& active : shaderActive)
            active = false;
        settingB = 0;
        calledLists.clear();
    }

    void AddPatch(DisplayListPatchKind kind, int32_t nameID, const void* source, uint32_t offset)
    {
        patches[kind].push_back(DisplayListPatch{nameID, source, offset});
    }

    CommandStreamBuffer* stream;
    dynamic_array<DisplayListPatch> patches[kPatchKindCount];
    int32_t fogOffset;
    bool uncacheable;
    bool shadersSet;
    bool shaderActive[6];
    int32_t settingB;
    // Lists the recording calls, one reference each, handed to the list that is recorded.
    dynamic_array<ThreadedDisplayList*> calledLists;
};
