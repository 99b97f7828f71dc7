#pragma once
// Whether a reflected uniform is an array: its array size exceeds 1 or its name ends in "[0]".
bool IsArrayUniformName(const char* name, int length, int arraySize, bool* endsWithZeroIndex);
