#pragma once
// The abstract base of assets that carry a name of their own (meshes, textures, materials,
// clips, fonts, sprites ...). Adds the stored field "m_Name".
#include <string>
#include "Runtime/Core/BaseClasses/EditorExtension.h"
#include "Runtime/Core/Containers/ConstantString.h"

class NamedObject : public EditorExtension
{
    REGISTER_DERIVED_CLASS(NamedObject, EditorExtension)
public:
    // Starts with the common empty name.
    explicit NamedObject(MemoryLabel label);
    ~NamedObject() override;

    const char* GetName() const override;
    // The same text (byte comparison) changes nothing; otherwise the name takes a copy under
    // the object's own label. Null counts as the empty name.
    void SetName(const char* name) override;

    const ConstantString& GetNameString() const { return m_Name; }

    // Version 1: "m_Name" only; nothing for the reference pass to visit.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    ConstantString m_Name;
};

template <class TransferFunction> void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    std::string name(m_Name.c_str());
    transfer.Transfer(name, "m_Name");
    if (transfer.IsReading())
        SetName(name.c_str());
}
