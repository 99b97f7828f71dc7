#include "Classes/ShellStandIns.h"

namespace
{
ShellStandInCalls gCalls;
}

ShellStandInCalls& GetShellStandInCalls()
{
    return gCalls;
}

void InstallUncaughtExceptionLogger()
{
}

void LoadGameControllerFramework()
{
}

void EnableGyroscope()
{
}

void StartMotionSensors()
{
    ++gCalls.startMotionSensors;
}

void StopMotionSensors()
{
    ++gCalls.stopMotionSensors;
}

void UpdateMotionSensors()
{
    ++gCalls.updateMotionSensors;
}

void UpdateInputForFrame()
{
    ++gCalls.updateInputForFrame;
}

void ResetInputState()
{
}

void FinishCurrentMovie()
{
}

void ShowPendingKeyboard()
{
    ++gCalls.showPendingKeyboard;
}

void InitializeKeyboardDelegate()
{
}

void GetTargetResolutionSize(int screenWidth, int screenHeight, int& width, int& height)
{
    width = screenWidth;
    height = screenHeight;
}
