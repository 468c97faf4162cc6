#pragma once
// The cart and the orders: the article detail with its own screens, and the
// advanced cart grid.
// It owns its widgets; no other room works them.
#include <memory>

#include "ui/app/widget_fwd.h"

struct OrderWidgets;

class OrdersRoom {
public:
    OrdersRoom();
    ~OrdersRoom();
    OrdersRoom(const OrdersRoom&) = delete;
    OrdersRoom& operator=(const OrdersRoom&) = delete;

private:
    // Who builds the window and hands each part its own room's widgets.
    friend class MainWindow;
    friend class Startup;
    friend struct WindowAccess;
    OrderWidgets& widgets() { return *w_; }

    std::unique_ptr<OrderWidgets> w_;
};
