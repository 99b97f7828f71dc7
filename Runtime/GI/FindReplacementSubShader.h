#pragma once
// Which subshader of a replacement shader draws a material's shader.
class Shader;

// Without a replacement shader, the material shader's active subshader. With a negative tag,
// 0. With a negative tag value, the value the material shader's parsed form gives the tag
// (none: -1). Then the first subshader of the replacement shader whose tag has that value,
// or -1.
int FindReplacementSubShader(Shader* materialShader, Shader* replacementShader, int tag, int tagValue);
