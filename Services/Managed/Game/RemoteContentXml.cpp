#include "Services/Managed/Game/RemoteContentXml.h"
#include <pugixml.hpp>
#include "Services/Managed/Core/Utility.h"

namespace Game
{
namespace
{
// The name of a child node as the document model gives it.
std::string NodeName(const pugi::xml_node& node)
{
    switch (node.type())
    {
    case pugi::node_element:
    case pugi::node_pi:
        return node.name();
    case pugi::node_pcdata:
        return "#text";
    case pugi::node_cdata:
        return "#cdata-section";
    case pugi::node_comment:
        return "#comment";
    default:
        return std::string();
    }
}

// All text below the node, in document order.
std::string InnerText(const pugi::xml_node& node)
{
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata || node.type() == pugi::node_comment)
        return node.value();
    std::string text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata || child.type() == pugi::node_element)
            text += InnerText(child);
    return text;
}

bool Contains(const RemoteContent::Weights& weights, const std::string& name)
{
    for (const auto& entry : weights)
        if (entry.first == name)
            return true;
    return false;
}

const char kNotANumber[] = "Input string was not in a correct format.";
const char kTwice[] = "An item with the same key has already been added.";
} // namespace

RemoteContent ReadRemoteContent(const std::string& text)
{
    RemoteContent content;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!parsed)
    {
        content.parseError = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        return content;
    }
    const pugi::xml_node interstitial = document.select_node("/downloadable_content/interstitialInformation").node();
    if (!interstitial)
        return content;
    content.hasInterstitialSection = true;
    for (pugi::xml_node child = interstitial.first_child(); child; child = child.next_sibling())
    {
        const std::string name = NodeName(child);
        int32_t value = 0;
        if (!kvutil::Utility::TryParseInt32(InnerText(child), value))
        {
            content.fault = kNotANumber;
            return content;
        }
        if (name == "show_after_level_value")
            content.showAfterLevelValue = value;
        else if (Contains(content.interstitialWeights, name))
        {
            content.fault = kTwice;
            return content;
        }
        else
            content.interstitialWeights.emplace_back(name, value);
    }
    content.interstitialComplete = true;
    const pugi::xml_node offerwall = document.select_node("/downloadable_content/offerwallInformation").node();
    if (!offerwall)
        return content;
    content.hasOfferwallSection = true;
    for (pugi::xml_node child = offerwall.first_child(); child; child = child.next_sibling())
    {
        const std::string name = NodeName(child);
        int32_t value = 0;
        if (!kvutil::Utility::TryParseInt32(InnerText(child), value))
        {
            content.fault = kNotANumber;
            return content;
        }
        if (Contains(content.offerwallWeights, name))
        {
            content.fault = kTwice;
            return content;
        }
        content.offerwallWeights.emplace_back(name, value);
    }
    content.offerwallComplete = true;
    return content;
}
} // namespace Game
