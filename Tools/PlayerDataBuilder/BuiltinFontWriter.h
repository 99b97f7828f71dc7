#pragma once
// The built-in "Arial.ttf": a dynamic font holding DejaVu Sans (read at build time), its own
// Alpha8 texture, and its material over the text shader, at the built-in resource table's
// local identifiers.
#include <cstdint>
#include <string>
#include <vector>

class Object;
class SerializedFileWriter;
class WriteReferenceMapping;

constexpr int64_t kBuiltinFontMaterialIdentifier = 10100;
constexpr int64_t kBuiltinFontShaderIdentifier = 10101;
constexpr int64_t kBuiltinFontIdentifier = 10102;
constexpr int64_t kBuiltinFontTextureIdentifier = 10103;

// Adds the font, its texture and material; the made objects join made. A builder without
// the text classes writes no font and succeeds.
bool AddBuiltinFont(SerializedFileWriter& writer, WriteReferenceMapping& mapping, std::vector<Object*>& made,
                    uint32_t flags, std::string& error);
