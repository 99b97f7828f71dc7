#include "Runtime/Serialize/TextAsset.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS(TextAsset)

TextAsset::TextAsset(MemoryLabel label) : NamedObject(label) {}

TextAsset::~TextAsset() = default;

bool TextAsset::SetScriptText(const std::string& text)
{
    m_Script = text;
    return true;
}

const std::string& TextAsset::GetScriptClassName() const
{
    static const std::string empty;
    return empty;
}
