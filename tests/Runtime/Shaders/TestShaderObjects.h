#pragma once
// Shaders made in a test as the loader makes them: constructed, given an instance ID (so
// references to them resolve), then given their text.
#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Shaders/Shader.h"

inline Shader* MakeRegisteredShader(const std::string& text)
{
    Shader* shader = static_cast<Shader*>(ConstructObject<Shader>(kMemShader, ObjectCreationMode::Default));
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(shader);
    UnlockObjectCreation();
    shader->SetScriptText(text);
    return shader;
}
