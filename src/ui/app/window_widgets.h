#pragma once
// Every widget of the one window, by the name it carries as objectName: the
// widgets of each subsystem, put together.
#include "ui/app/widgets.h"
#include "ui/catalogue/showcase_widgets.h"
#include "ui/orders/order_widgets.h"
#include "ui/screen/screen_widgets.h"

struct Widgets : ShellWidgets, TerminalWidgets, ShowcaseWidgets, OrderWidgets {};

// Creates every widget as a child of `panel1`, with its name, caption,
// built-in picture and a design-time geometry for a 320 x 490 window.
void CostruisciWidget(Widgets& w, QWidget* panel1);
