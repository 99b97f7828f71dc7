#include "Runtime/GI/MatrixStack.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"

void MatrixStack::Reset()
{
    m_Depth = 1;
    m_Matrices[0].SetIdentity();
}

void MatrixStack::Push(const Matrix4x4f& matrix)
{
    if (m_Depth >= kMaxDepth)
    {
        DebugLogMessage("Matrix stack full depth reached", 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    m_Matrices[m_Depth - 1] = matrix;
    ++m_Depth;
}

void MatrixStack::Pop()
{
    if (m_Depth <= 1)
    {
        DebugLogMessage("Matrix stack empty", 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    --m_Depth;
}

namespace
{
// Constructed reset, so the stacks are usable before any initialiser runs.
MatrixStack gViewStack;
MatrixStack gWorldStack;
MatrixStack gProjectionStack;
} // namespace

MatrixStack& GetViewMatrixStack()
{
    return gViewStack;
}

MatrixStack& GetWorldMatrixStack()
{
    return gWorldStack;
}

MatrixStack& GetProjectionMatrixStack()
{
    return gProjectionStack;
}

void ResetMatrixStacks()
{
    gViewStack.Reset();
    gWorldStack.Reset();
    gProjectionStack.Reset();
}

void PushDeviceMatrices(GfxDevice& device)
{
    gViewStack.Push(device.GetViewMatrix());
    gWorldStack.Push(device.GetWorldMatrix());
    gProjectionStack.Push(device.GetProjectionMatrix());
}

void PopDeviceMatrices(GfxDevice& device)
{
    gWorldStack.Pop();
    gViewStack.Pop();
    gProjectionStack.Pop();
    device.SetViewMatrix(gViewStack.GetMatrix());
    device.SetWorldMatrix(gWorldStack.GetMatrix());
    device.SetProjectionMatrix(gProjectionStack.GetMatrix());
}
