#pragma once
// The message of the script exception a call raises; a failure when it raises none.
#include <gtest/gtest.h>
#include <string>

namespace scriptapitest
{
template <class Exception, class Call> std::string RaisedMessage(Call call)
{
    try
    {
        call();
    }
    catch (const Exception& exception)
    {
        return std::string(exception.get_Message().View());
    }
    ADD_FAILURE() << "nothing raised";
    return "<none>";
}
} // namespace scriptapitest
