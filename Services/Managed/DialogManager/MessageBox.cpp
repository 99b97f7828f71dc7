#include "Services/Managed/DialogManager/MessageBox.h"
#include "Services/Managed/Core/Framework.h"
#include "Services/Managed/Core/Language.h"

namespace kvutil
{
void MessageBox::Show(const std::string& title, const std::string& message)
{
    Show(title, message, Language::Get("T_INFO_OK"), nullptr, std::string(), nullptr);
}

void MessageBox::Show(const std::string& title, const std::string& message, const std::string& buttonText,
                      Action buttonPressed)
{
    Show(title, message, buttonText, std::move(buttonPressed), std::string(), nullptr);
}

void MessageBox::Show(const std::string& title, const std::string& message, const std::string& defaultButtonText,
                      Action defaultButtonAction, const std::string& cancelButtonText, Action cancelButtonAction)
{
    Framework::DisplaySystemDialog(title, message, defaultButtonText, std::move(defaultButtonAction), cancelButtonText,
                                   std::move(cancelButtonAction));
}
} // namespace kvutil
