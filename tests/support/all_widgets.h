#pragma once
// Every widget of the window in one struct, as the tests look at them: the
// four rooms' widgets side by side (the pointers, copied once they are built).
#include "ui/app/widgets.h"
#include "ui/catalogue/showcase_widgets.h"
#include "ui/orders/order_widgets.h"
#include "ui/screen/screen_widgets.h"

struct Widgets : ShellWidgets, TerminalWidgets, ShowcaseWidgets, OrderWidgets {};
