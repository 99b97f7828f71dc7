#pragma once
// A plain system dialog with one or two buttons.
#include <functional>
#include <string>

namespace kvutil
{
class MessageBox
{
public:
    typedef std::function<void()> Action;
    // One button labelled with the text of T_INFO_OK.
    static void Show(const std::string& title, const std::string& message);
    static void Show(const std::string& title, const std::string& message, const std::string& buttonText,
                     Action buttonPressed);
    static void Show(const std::string& title, const std::string& message, const std::string& defaultButtonText,
                     Action defaultButtonAction, const std::string& cancelButtonText, Action cancelButtonAction);
};
} // namespace kvutil
