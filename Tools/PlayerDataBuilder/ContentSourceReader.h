#pragma once
// The JSON reading under every readable source format: parsing that refuses a key given twice,
// the checks of keys and strings, and field values, components and objects as the scene and
// prefab files write them. Every refusal names the file, the place in it and the reason.
#include <initializer_list>
#include <string>
#include <nlohmann/json.hpp>
#include "Tools/PlayerDataBuilder/ContentSource.h"

class ContentSourceReader
{
public:
    typedef nlohmann::ordered_json Json;

    // Messages name the file; a refusal goes into error.
    ContentSourceReader(const std::string& fileName, std::string& error);

    // The text as one JSON object.
    bool Parse(const char* text, size_t size, Json& root);
    // Always false, with "file: where: reason" (no where: "file: reason").
    bool Fail(const std::string& where, const std::string& reason);
    // Whether every key of the object is one of the allowed.
    bool Keys(const Json& value, const std::string& where, std::initializer_list<const char*> allowed);
    // The key's string; a missing one is refused only when required.
    bool String(const Json& object, const char* key, const std::string& where, std::string& out, bool required);
    // A field's value, references and named assets included.
    bool Value(const Json& json, const std::string& where, int depth, ContentValue& out);
    // {"class" or "script", "fields"}.
    bool Component(const Json& json, const std::string& where, ContentComponent& out);
    // A scene's or prefab's object with its components and children.
    bool Object(const Json& json, const std::string& where, int depth, ContentObject& out);

private:
    const std::string& m_FileName;
    std::string& m_Error;
};
