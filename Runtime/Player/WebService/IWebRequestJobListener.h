#pragma once
// Told once a web request job has finished, on the web-request worker.

struct WebRequestJob;

namespace OrvexEngine
{
namespace CloudWebService
{
class IWebRequestJobListener
{
public:
    virtual void OnWebRequestJobDone(WebRequestJob& job) = 0;
    virtual ~IWebRequestJobListener() {}
};
} // namespace CloudWebService
} // namespace OrvexEngine
