#include <cstring>
#include "Runtime/Filters/Mesh/MeshStoredRecords.h"

int BlendShapeData::FindChannel(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (size_t i = 0; i < channels.size(); ++i)
    {
        const char* text = channels[i].name.c_str();
        if (text != nullptr && std::strcmp(text, name) == 0)
            return int(i);
    }
    return -1;
}
