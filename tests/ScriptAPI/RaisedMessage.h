#pragma once
// The message of the script exception a call raises (a failure when it raises none), and
// whether a call raises one.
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

// Whether the call raises the script exception, whatever its message.
template <class Exception, class Call> bool Raises(Call call)
{
    try
    {
        call();
    }
    catch (const Exception&)
    {
        return true;
    }
    return false;
}
} // namespace scriptapitest
