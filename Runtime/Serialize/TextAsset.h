#pragma once
// A plain text asset: the text (or bytes) and the path it came from.
#include <string>
#include "Runtime/Core/BaseClasses/NamedObject.h"

class TextAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(TextAsset, NamedObject)
public:
    explicit TextAsset(MemoryLabel label);
    ~TextAsset() override;

    // Replaces the text; true.
    virtual bool SetScriptText(const std::string& text);
    bool SetScriptTextWithFlag(const std::string& text) { return SetScriptText(text); }
    // The empty name for a plain text asset.
    virtual const std::string& GetScriptClassName() const;

    const std::string& GetScriptText() const { return m_Script; }
    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& path) { m_PathName = path; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    std::string m_Script;
    std::string m_PathName;
};

template <class TransferFunction> void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script", 0x4000001);
    transfer.Transfer(m_PathName, "m_PathName", 1);
}
