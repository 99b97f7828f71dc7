#pragma once
// The matchmaking API's classes: identifiers, requests, responses and the client.
namespace OrvexEngine
{
void DefineNetworkingClasses();
}
