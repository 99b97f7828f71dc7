#pragma once
// Saved 4x4 matrices for the scripts' immediate-mode drawing: a push saves the matrix in the
// current entry and moves up, so a pop lands on exactly what the matching push saved.
#include "Runtime/Core/Math/Matrix4x4.h"

class GfxDevice;

class MatrixStack
{
public:
    static constexpr int kMaxDepth = 16;

    MatrixStack() { Reset(); }

    // Depth 1, entry 0 the identity.
    void Reset();
    // At full depth: logs "Matrix stack full depth reached" and changes nothing.
    void Push(const Matrix4x4f& matrix);
    // At depth 1: logs "Matrix stack empty" and changes nothing.
    void Pop();
    const Matrix4x4f& GetMatrix() const { return m_Matrices[m_Depth - 1]; }
    int GetDepth() const { return m_Depth; }

private:
    Matrix4x4f m_Matrices[kMaxDepth];
    int m_Depth = 1;
};

// The process-wide view, world and projection stacks of the immediate-mode calls.
MatrixStack& GetViewMatrixStack();
MatrixStack& GetWorldMatrixStack();
MatrixStack& GetProjectionMatrixStack();
void ResetMatrixStacks();

// Saves the device's view, world and projection matrices, in that order.
void PushDeviceMatrices(GfxDevice& device);
// Pops world, view and projection, then sets the device's view, world and projection matrices
// from what the stacks hold now (also after an empty pop).
void PopDeviceMatrices(GfxDevice& device);
