#pragma once
// Which screen lies on top of the window. The showcase's first page (or the
// terminal's login screen) is always beneath; the others open over it in
// order and close with whatever lies above them. One value for the whole
// window, changed only here; the back keys and the script driver read it.
#include <initializer_list>
#include <string_view>
#include <vector>

enum class ScreenLayer {
    Base,            // the showcase's pages, the terminal login screen
    HostScreen,      // a host program's screen
    List,            // a showcase list: brands, categories, articles, the cart, customers
    Detail,          // an article's detail
    Notes,           // the detail's notes
    Colours,         // the detail's colour list
    ColourQuantity,  // the quantity of one colour
    Grid,            // the cart grid
    GridSearch,      // a search opened from the cart grid
    Orders,          // the orders menu and what it runs (the payment list, the sending)
    Settings,        // the settings screen
};

class ScreenLayers {
public:
    ScreenLayer Top() const { return open_.empty() ? ScreenLayer::Base : open_.back(); }
    bool IsOpen(ScreenLayer layer) const;
    // The highest open of `layers`; Base when none is open.
    ScreenLayer TopAmong(std::initializer_list<ScreenLayer> layers) const;
    // Opens `layer` over what is open (nothing when it is on top already).
    void Open(ScreenLayer layer);
    // Closes the highest `layer` open and whatever lies above it; nothing
    // when it is not open. Base closes everything.
    void Close(ScreenLayer layer);
    // The name the script driver shows.
    static std::string_view Name(ScreenLayer layer);

private:
    std::vector<ScreenLayer> open_;  // bottom first
};
