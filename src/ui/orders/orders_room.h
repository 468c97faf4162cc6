#pragma once
// The cart and the orders: the article detail with its own screens, and the
// advanced cart grid.
// It owns its widgets, which no other room works, and its parts: the
// detail and its colours, the cart grid, the orders menu and the action bar.
#include <memory>

#include "ui/app/widget_fwd.h"
#include "ui/orders/action_bar.h"
#include "ui/orders/article_colours.h"
#include "ui/orders/article_detail.h"
#include "ui/orders/cart_grid.h"
#include "ui/orders/orders_menu.h"

struct AppState;
class Cart;
class OrderBook;
class ShellRoom;
class ShowcaseRoom;
class SftpTransfer;
class SshSession;
class TerminalRoom;
struct OrderWidgets;

class OrdersRoom {
public:
    OrdersRoom(ShellRoom& shell, TerminalRoom& terminal, ShowcaseRoom& showcase, AppState& state, SshSession& session,
               SftpTransfer& sftp, Cart& cart, OrderBook& orders);
    ~OrdersRoom();
    OrdersRoom(const OrdersRoom&) = delete;
    OrdersRoom& operator=(const OrdersRoom&) = delete;

    // The parts the window wires to its keys.
    ArticleColours& colours() { return colours_; }
    ArticleDetail& detail() { return detail_; }
    CartGrid& grid() { return grid_; }
    OrdersMenu& menu() { return menu_; }
    ActionBar& actions() { return actions_; }

private:
    // Who builds the window and hands each part its own room's widgets.
    friend class MainWindow;
    friend class Startup;
    friend struct WindowAccess;
    OrderWidgets& widgets() { return *w_; }

    std::unique_ptr<OrderWidgets> w_;
    ArticleColours colours_;
    ArticleDetail detail_;
    CartGrid grid_;
    OrdersMenu menu_;
    ActionBar actions_;
};
