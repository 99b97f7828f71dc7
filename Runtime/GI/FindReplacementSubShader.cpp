#include "Runtime/GI/FindReplacementSubShader.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"

int FindReplacementSubShader(Shader* materialShader, Shader* replacementShader, int tag, int tagValue)
{
    if (replacementShader == nullptr)
        return materialShader != nullptr ? materialShader->GetActiveSubShaderIndex() : -1;
    if (tag < 0)
        return 0;
    if (tagValue < 0)
    {
        // The subshader that would draw the object decides its tag value.
        const Veltrace::ParsedShader* parsed = materialShader != nullptr ? materialShader->GetParsedForm() : nullptr;
        tagValue = parsed != nullptr ? parsed->FindTagValue(tag, true) : -1;
    }
    return replacementShader->FindSubShaderWithTagValue(tag, tagValue);
}
