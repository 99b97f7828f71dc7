#include "Runtime/GfxDevice/threaded/DisplayListData.h"

const uint32_t kDisplayListPatchSizes[kPatchKindCount] = {4, 16, 64, 4, 12};

DisplayListData::DisplayListData() : bytes(kMemGfxThread)
{
    for (dynamic_array<DisplayListPatch>& list : patches)
        list = dynamic_array<DisplayListPatch>(kMemGfxThread);
}

void DisplayListData::Clear()
{
    bytes.clear();
    for (dynamic_array<DisplayListPatch>& list : patches)
        list.clear();
}

bool DisplayListData::HasPatches() const
{
    for (const dynamic_array<DisplayListPatch>& list : patches)
        if (!list.empty())
            return true;
    return false;
}
