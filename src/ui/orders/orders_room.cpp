/*
 * Builds every part of the orders room over one shared OrderWidgets. Members are initialised in
 * declaration order, so w_ exists before any part takes *w_. colours_ is built before detail_,
 * which receives it, and menu_ and grid_ are built before actions_, which receives both.
 * Reordering the members in the header would hand parts references to objects that are not yet
 * constructed.
 */
#include "ui/orders/orders_room.h"

#include "ui/app/shell_room.h"
#include "ui/app/state.h"
#include "ui/catalogue/showcase_room.h"
#include "ui/orders/order_widgets.h"
#include "ui/screen/terminal_room.h"

OrdersRoom::OrdersRoom(ShellRoom& shell, TerminalRoom& terminal, ShowcaseRoom& showcase, AppState& state,
                       SshSession& session, SftpTransfer& sftp, Cart& cart, OrderBook& orders)
    : w_(std::make_unique<OrderWidgets>()),
      colours_(shell, terminal, *w_, terminal.screen(), shell.panels(), shell.layers()),
      detail_(shell, terminal, *w_, state.showcase, state.host, terminal.screen(), terminal.video(), shell.panels(),
              shell.layers(), showcase.pages(), terminal.answers(), colours_, showcase.browse(), cart, orders),
      grid_(shell, showcase, terminal, *w_, state.showcase, state.host, shell.panels(), shell.layers(),
            showcase.lists(), cart, orders),
      menu_(shell, showcase, terminal, state.showcase, state.host, state.collegamento, shell.panels(), shell.layers(),
            showcase.pages(), terminal.video(), terminal.tables(), terminal.answers(), terminal.program(), sftp, cart,
            orders),
      actions_(shell, terminal, state.showcase, state.host, state.collegamento, shell.panels(), shell.layers(),
               showcase.pages(), terminal.video(), terminal.program(), session, sftp, showcase.catalogue(),
               showcase.customers(), showcase.browse(), menu_, grid_, terminal.settings())
{
}

// The destructor is defined here, where OrderWidgets is complete, because unique_ptr needs the
// complete type to delete it.
OrdersRoom::~OrdersRoom() = default;
