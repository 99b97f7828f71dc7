#pragma once
// Lookup of the built-in shader parameter names: instance matrices, matrices, vectors and
// texture environments. The lists are built once; a name matches exactly, aliases included.

void InitBuiltinShaderParamNames();
void CleanupBuiltinShaderParamNames();

const char* GetBuiltinInstanceMatrixParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinTexEnvParamName(int index);

// The index is written only when the name is found and the pointer is not null.
bool IsBuiltinInstanceMatrixParam(const char* name, int* index);
bool IsBuiltinVectorParam(const char* name, int* index);
bool IsBuiltinMatrixParam(const char* name, int* index);
bool IsBuiltinTexEnvParam(const char* name, int* index);
