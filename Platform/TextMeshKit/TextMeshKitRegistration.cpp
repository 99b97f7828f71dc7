#include "Platform/TextMeshKit/TextMeshKitRegistration.h"
#include "Platform/TextMeshKit/CCFont.h"
#include "Platform/TextMeshKit/CCText.h"
#include "Platform/TextMeshKit/CCTextModifier.h"

void RegisterTextMeshKitLibrary()
{
    CCFont::StaticClass();
    CCTextModifier::StaticClass();
    CCText::StaticClass();
}
