#include "ui/orders/orders_room.h"

#include "ui/orders/order_widgets.h"

OrdersRoom::OrdersRoom() : w_(std::make_unique<OrderWidgets>()) {}

OrdersRoom::~OrdersRoom() = default;
