#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include <cstring>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingDefinitionLock.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include <string>

const char* const kCoreLibraryImageName = "CoreLibrary.dll";
const char* const kEngineImageName = "OrvexEngine.dll";
const char* const kGameImageName = "Game.dll";

struct ScriptingImage::Classes
{
    std::vector<ScriptingClass*> list;
};

ScriptingImage::ScriptingImage(const char* name) : m_Name(InternScriptName(name)), m_Classes(new Classes) {}

ScriptingImage::~ScriptingImage()
{
    delete m_Classes;
}

ScriptingClass* ScriptingImage::FindClass(const char* namespaceName, const char* name) const
{
    if (name == nullptr)
        return nullptr;
    if (namespaceName == nullptr)
        namespaceName = "";
    ScriptingDefinitionLock lock;
    for (ScriptingClass* klass : m_Classes->list)
    {
        if (std::strcmp(klass->GetName(), name) == 0 && std::strcmp(klass->GetNamespace(), namespaceName) == 0)
            return klass;
    }
    return nullptr;
}

size_t ScriptingImage::GetClassCount() const
{
    ScriptingDefinitionLock lock;
    return m_Classes->list.size();
}

ScriptingClass* ScriptingImage::GetClass(size_t index) const
{
    ScriptingDefinitionLock lock;
    return index < m_Classes->list.size() ? m_Classes->list[index] : nullptr;
}

bool ScriptingImage::AddClass(ScriptingClass* klass)
{
    ScriptingDefinitionLock lock;
    if (FindClass(klass->GetNamespace(), klass->GetName()) != nullptr)
    {
        std::string message = std::string("The script class '") + klass->GetNamespace() + "." + klass->GetName() +
                              "' is registered twice in the image '" + m_Name + "'; the second one is not used";
        ErrorString(message.c_str());
        return false;
    }
    m_Classes->list.push_back(klass);
    return true;
}

namespace
{
std::vector<ScriptingImage*>& Images()
{
    static std::vector<ScriptingImage*> images;
    return images;
}
} // namespace

ScriptingImage* FindScriptingImage(const char* name)
{
    if (name == nullptr)
        return nullptr;
    ScriptingDefinitionLock lock;
    for (ScriptingImage* image : Images())
    {
        if (std::strcmp(image->GetName(), name) == 0)
            return image;
    }
    return nullptr;
}

ScriptingImage* GetOrCreateScriptingImage(const char* name)
{
    ScriptingDefinitionLock lock;
    if (ScriptingImage* image = FindScriptingImage(name))
        return image;
    ScriptingImage* image = new ScriptingImage(name);
    Images().push_back(image);
    return image;
}

size_t GetScriptingImageCount()
{
    ScriptingDefinitionLock lock;
    return Images().size();
}

ScriptingImage* GetScriptingImage(size_t index)
{
    ScriptingDefinitionLock lock;
    return index < Images().size() ? Images()[index] : nullptr;
}

ScriptingImage* GetCoreLibraryImage()
{
    static ScriptingImage* const image = GetOrCreateScriptingImage(kCoreLibraryImageName);
    return image;
}
