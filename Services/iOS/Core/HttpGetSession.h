#pragma once
// The shared HTTP session of the device services: GET requests whose answers are told on
// the session's own callback thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// status is the HTTP status (200 for an answer that is not HTTP), or 0 when the request
// failed, with no body.
typedef std::function<void(int status, const std::vector<uint8_t>* body)> HttpGetCompletion;

void StartHttpGet(const std::string& url, HttpGetCompletion completion);

// What a GET that must not be answered from a cache hears: the status as above, the MIME
// type of the answer (lower case, parameters dropped; empty when none) and the body.
struct HttpGetAnswer
{
    int status = 0;
    std::string mimeType;
    std::vector<uint8_t> body;
};
typedef std::function<void(const HttpGetAnswer& answer)> HttpGetAnswerCompletion;
void StartUncachedHttpGet(const std::string& url, double timeoutSeconds, HttpGetAnswerCompletion completion);
// Requests still in flight.
int GetHttpGetsInFlight();
