/*
 * Keeps the screens open over the base in a vector, bottom first. Open pushes onto it, Close cuts
 * it from the highest match upward, and the queries scan it without changing it.
 */
#include "ui/app/screen_layers.h"

#include <algorithm>
#include <iterator>

bool ScreenLayers::IsOpen(ScreenLayer layer) const
{
    // Base is never stored in the vector, so it counts as open always.
    return layer == ScreenLayer::Base || std::find(open_.begin(), open_.end(), layer) != open_.end();
}

ScreenLayer ScreenLayers::TopAmong(std::initializer_list<ScreenLayer> layers) const
{
    // Scanning from the top down makes the first match the highest: with {List, Detail, Notes}
    // open, TopAmong({List, Notes}) gives Notes.
    for (auto at = open_.rbegin(); at != open_.rend(); ++at)
        if (std::find(layers.begin(), layers.end(), *at) != layers.end())
            return *at;
    return ScreenLayer::Base;
}

void ScreenLayers::Open(ScreenLayer layer)
{
    // Only the top is checked, so a layer already open lower down is pushed a second time.
    if (layer != ScreenLayer::Base && Top() != layer)
        open_.push_back(layer);
}

void ScreenLayers::Close(ScreenLayer layer)
{
    if (layer == ScreenLayer::Base) {
        open_.clear();
        return;
    }
    const auto at = std::find(open_.rbegin(), open_.rend(), layer);
    if (at != open_.rend())
        open_.erase(std::prev(at.base()), open_.end());
}

std::string_view ScreenLayers::Name(ScreenLayer layer)
{
    switch (layer) {
    case ScreenLayer::Base:
        return "base";
    case ScreenLayer::HostScreen:
        return "host-screen";
    case ScreenLayer::List:
        return "list";
    case ScreenLayer::Detail:
        return "detail";
    case ScreenLayer::Notes:
        return "notes";
    case ScreenLayer::Colours:
        return "colours";
    case ScreenLayer::ColourQuantity:
        return "colour-quantity";
    case ScreenLayer::Grid:
        return "grid";
    case ScreenLayer::GridSearch:
        return "grid-search";
    case ScreenLayer::Orders:
        return "orders";
    case ScreenLayer::Settings:
        return "settings";
    }
    // Reached only for a value outside the enum's named ones.
    return "base";
}
