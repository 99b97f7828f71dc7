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
// Requests still in flight.
int GetHttpGetsInFlight();
