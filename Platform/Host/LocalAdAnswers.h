#pragma once
// What the system ad views of this host answer: they reach no network, and each ad load
// ends as these settings say.
#include <string>

struct LocalAdAnswers
{
    bool bannerLoads = true;
    std::string bannerError = "No ad is available";
    bool interstitialLoads = true;
    std::string interstitialError = "No ad is available";
};
LocalAdAnswers& GetLocalAdAnswers();
