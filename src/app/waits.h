#pragma once
// Waits of the user-interface thread: they sleep in the event loop, so the
// window keeps painting and its buttons keep working while a screen waits.
#include <functional>

struct StatoApp;

// Handles what is pending (paints, input) and returns at once.
void PompaEventi();

// Sleeps in the event loop until `fatto` holds or the window is closing.
// Returns whether `fatto` holds.
bool AttendiFinche(const StatoApp& s, const std::function<bool()>& fatto);
