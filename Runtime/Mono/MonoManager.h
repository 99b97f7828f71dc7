#pragma once
// The stored part of the script manager: the script assets of the build and the file names
// of the script assemblies, with their images once loaded.
#include <string>
#include <vector>
#include "Runtime/Mono/ScriptingManager.h"

class MonoManager : public ScriptingManager
{
    REGISTER_DERIVED_CLASS(MonoManager, ScriptingManager)
public:
    explicit MonoManager(MemoryLabel label);
    ~MonoManager() override;

    void AfterLoad(AfterLoadMode mode) override;

    ManagedImage GetScriptImage(int index) const override;
    int GetScriptImageCount() const override { return int(m_Images.size()); }

    std::vector<std::string>& GetAssemblyNames() { return m_AssemblyNames; }
    // Opens the image of each named assembly; an unknown or empty name keeps a null slot.
    void LoadAssemblies();

    // Class version 2.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    std::vector<std::string> m_AssemblyNames;
    std::vector<ManagedImage> m_Images;
};
