#include "Runtime/GfxDevice/RenderingPluginList.h"
#include <algorithm>
#include <cstring>

void RenderingPluginList::Add(const RenderingPluginRecord& record)
{
    m_Records.push_back(record);
}

void RenderingPluginList::Remove(const char* name)
{
    m_Records.erase(std::remove_if(m_Records.begin(), m_Records.end(),
                                   [name](const RenderingPluginRecord& record) {
                                       return record.name != nullptr && name != nullptr &&
                                              std::strcmp(record.name, name) == 0;
                                   }),
                    m_Records.end());
}

void RenderingPluginList::Clear()
{
    m_Records.clear();
}

void RenderingPluginList::ForEachEventCallback(const std::function<void(RenderingPluginEventFunc)>& visit) const
{
    // A copy: a callback may load or unload a plugin.
    const std::vector<RenderingPluginRecord> records = m_Records;
    for (const RenderingPluginRecord& record : records)
    {
        if (record.onEvent != nullptr)
            visit(record.onEvent);
    }
}

RenderingPluginList& GetRenderingPluginList()
{
    static RenderingPluginList list;
    return list;
}
