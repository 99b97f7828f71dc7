#pragma once
// The first object of a scene's shared-assets file: the assets to load before the scene's
// own objects, and the names of the files those assets depend on.
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/BaseClasses/PPtr.h"

class PreloadData : public NamedObject
{
    REGISTER_DERIVED_CLASS(PreloadData, NamedObject)
public:
    explicit PreloadData(MemoryLabel label);
    ~PreloadData() override;

    bool TypeFlag() const override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    std::vector<PPtr<Object>> m_Assets;
    std::vector<std::string> m_Dependencies;
};

template <class TransferFunction> void PreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Assets, "m_Assets");
    transfer.Transfer(m_Dependencies, "m_Dependencies");
}
