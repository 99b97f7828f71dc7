#include "Runtime/iOS/ShellPlatformAnswers.h"
#include "Classes/OrvexAppController.h"

int ShellActivateDisplay(int)
{
    return 0;
}

int ShellSetDisplayParameters(int, int, int, int)
{
    return 0;
}

int ShellRelativeMouseAt(float, float, ShellDisplayMousePosition& position)
{
    position.x = 0.0f;
    position.y = 0.0f;
    return 0;
}

bool ShellIsDisplayIndexValid(int index)
{
    return index == 0;
}

int GetShellRenderingAPI()
{
    return OrvexSelectedRenderingAPI();
}
