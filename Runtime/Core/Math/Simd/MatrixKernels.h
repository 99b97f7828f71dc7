#pragma once
// 4x4 matrix kernels on sixteen column-major floats. Every routine reads all of its inputs before it
// stores, so an output may be one of the inputs. The *Scalar forms are plain-loop references with the
// same arithmetic order.
#include <cstddef>

void CopyMatrix4x4(const float* source, float* destination);
void TransposeMatrix4x4(const float* source, float* destination);
// out = a * b
void MultiplyMatrices4x4(const float* a, const float* b, float* out);
// out[i] = a[i] * b[i], matrices 16 floats apart
void MultiplyMatrixArray4x4(const float* a, const float* b, float* out, size_t count);
// out[i] = base * (a[i] * b[i])
void MultiplyMatrixArrayWithBase4x4(const float* base, const float* a, const float* b, float* out,
                                    size_t count);

void CopyMatrix4x4Scalar(const float* source, float* destination);
void TransposeMatrix4x4Scalar(const float* source, float* destination);
void MultiplyMatrices4x4Scalar(const float* a, const float* b, float* out);
void MultiplyMatrixArray4x4Scalar(const float* a, const float* b, float* out, size_t count);
void MultiplyMatrixArrayWithBase4x4Scalar(const float* base, const float* a, const float* b, float* out,
                                          size_t count);
