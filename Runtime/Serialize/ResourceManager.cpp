#include "Runtime/Serialize/ResourceManager.h"
#include <algorithm>
#include <set>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Utilities/AsciiCase.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/PersistentManager.h"

IMPLEMENT_SERIALIZED_CLASS(ResourceManager)

namespace
{
bool DependencyBefore(const ResourceManager::Dependency& record, InstanceID instanceID)
{
    return record.object.GetInstanceID() < instanceID;
}

// The class the object has in its file; -1 when it is not stored or there is no
// persistent manager.
int StoredClassID(InstanceID instanceID)
{
    PersistentManager* manager = GetPersistentManager();
    return manager != nullptr ? manager->GetSerializedClassID(instanceID) : -1;
}
} // namespace

ResourceManager::ResourceManager(MemoryLabel label) : GlobalGameManager(label), m_DependentAssets(label)
{
}

ResourceManager::~ResourceManager() = default;

bool ResourceManager::TypeFlag() const
{
    return true;
}

ResourceManager::range ResourceManager::GetAll() const
{
    return range(m_Container.begin(), m_Container.end());
}

ResourceManager::range ResourceManager::GetPathRange(const std::string& path) const
{
    return m_Container.equal_range(ToLowerASCII(path));
}

void ResourceManager::AddResource(const std::string& path, PPtr<Object> object)
{
    m_Container.emplace_hint(m_Container.end(), path, object);
}

void ResourceManager::SetDependencies(PPtr<Object> object, const PPtr<Object>* dependencies, size_t count)
{
    Dependency record;
    record.object = object;
    for (size_t i = 0; i < count; ++i)
        record.dependencies.push_back(dependencies[i]);
    Dependency* at = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), object.GetInstanceID(),
                                      DependencyBefore);
    if (at != m_DependentAssets.end() && at->object == object)
        *at = std::move(record);
    else
        m_DependentAssets.insert(at, record);
}

const ResourceManager::Dependency* ResourceManager::FindDependency(InstanceID instanceID) const
{
    const Dependency* at = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), instanceID,
                                            DependencyBefore);
    if (at == m_DependentAssets.end() || at->object.GetInstanceID() != instanceID)
        return nullptr;
    return at;
}

void ResourceManager::SortDependencies()
{
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(),
                     [](const Dependency& a, const Dependency& b)
                     { return a.object.GetInstanceID() < b.object.GetInstanceID(); });
}

void ResourceManager::PreloadDependencies(InstanceID instanceID)
{
    // One record being visited and the position of its next dependency. The visit is the
    // recursive one of the design, kept on an explicit stack: stored chains may be long.
    struct Frame
    {
        size_t record;
        size_t next;
    };
    for (const bool scriptsOnly : {true, false})
    {
        std::set<InstanceID> visited;
        std::vector<Frame> stack;
        auto enter = [&](InstanceID id)
        {
            if (visited.count(id) != 0)
                return;
            const Dependency* record = FindDependency(id);
            if (record == nullptr)
                return;
            visited.insert(id);
            stack.push_back(Frame{size_t(record - m_DependentAssets.begin()), 0});
        };
        enter(instanceID);
        while (!stack.empty())
        {
            Frame& top = stack.back();
            const Dependency& record = m_DependentAssets[top.record];
            if (top.next >= record.dependencies.size())
            {
                stack.pop_back();
                continue;
            }
            const InstanceID dependency = record.dependencies[top.next++].GetInstanceID();
            if (!scriptsOnly || StoredClassID(dependency) == ClassID(MonoScript))
                PPtrToObject(dependency);
            enter(dependency);
        }
    }
}

ResourceManager& GetResourceManager()
{
    return *static_cast<ResourceManager*>(ManagerByIndex(kResourceManager));
}

ResourceManager* GetResourceManagerPtr()
{
    return static_cast<ResourceManager*>(OptionalManagerByIndex(kResourceManager));
}
