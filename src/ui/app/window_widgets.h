#pragma once
// Builds the one window's widgets, each with the name it carries as
// objectName, its caption, built-in picture and a design-time geometry for a
// 320 x 490 window; each room's widgets go into the room's own struct.
#include "ui/app/widgets.h"
#include "ui/catalogue/showcase_widgets.h"
#include "ui/orders/order_widgets.h"
#include "ui/screen/screen_widgets.h"

// First what the window's first picture shows, as children of `panel1`: the
// terminal login screen, the showcase, the message and wait panels.
void BuildWidgets(ShellWidgets& shell, TerminalWidgets& terminal, ShowcaseWidgets& showcase, QWidget* panel1);
// Then, once that picture is up, the screens that start hidden: the host
// screen with its lists, the article detail and cart grid, the customer
// search and the settings. They stack as if built with the rest: above the
// terminal login screen, beneath the message panels and the showcase.
void BuildHiddenScreens(const ShellWidgets& shell, TerminalWidgets& terminal, ShowcaseWidgets& showcase,
                        OrderWidgets& orders);
// Gives every widget its style at once, as showing the window does, so that
// a hidden screen's fonts and sizes are right before it is first shown.
void FinishHiddenScreens(const ShellWidgets& shell);
