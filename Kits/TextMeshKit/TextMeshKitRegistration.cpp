#include "Kits/TextMeshKit/TextMeshKitRegistration.h"
#include "Kits/TextMeshKit/CCFont.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Kits/TextMeshKit/CCTextModifier.h"

void RegisterTextMeshKitLibrary()
{
    CCFont::StaticClass();
    CCTextModifier::StaticClass();
    CCText::StaticClass();
}
