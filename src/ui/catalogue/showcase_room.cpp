/*
 * Builds the showcase room. The widget struct is created first, then each part is constructed with
 * references to it, to the shared application state and to the services. Members are initialized
 * in declaration order, so w_ exists before every part that uses it. The same order builds
 * catalogue_ before maintenance_ and login_, and login_ before browse_, which receives it. Other
 * rooms reach single widgets only through the accessors.
 */
#include "ui/catalogue/showcase_room.h"

#include "ui/app/shell_room.h"
#include "ui/app/state.h"
#include "ui/catalogue/showcase_widgets.h"
#include "ui/screen/terminal_room.h"

ShowcaseRoom::ShowcaseRoom(QWidget* window, ShellRoom& shell, TerminalRoom& terminal, AppState& state,
                           SshSession& session, SftpTransfer& sftp, Cart& cart, OrderBook& orders)
    : w_(std::make_unique<ShowcaseWidgets>()),
      showcase_(window, shell, *w_, state.shell, state.showcase, state.collegamento, shell.panels()),
      catalogue_(state.shell, state.showcase, state.host, state.collegamento, shell.panels(), showcase_,
                 terminal.program(), session, sftp),
      maintenance_(shell, terminal, *w_, state.shell, state.showcase, state.host, state.collegamento, shell.panels(),
                   showcase_, catalogue_, terminal.program(), session, sftp),
      login_(shell, terminal, *w_, state.shell, state.showcase, state.host, state.collegamento, shell.panels(),
             showcase_, catalogue_, maintenance_, terminal.program(), session, sftp),
      lists_(shell, terminal, state.shell, state.showcase, state.host, shell.panels(), shell.layers(), showcase_,
             terminal.video(), terminal.tables(), terminal.pictures(), terminal.program(), session, cart),
      customerChoice_(shell, terminal, state.showcase, state.host, shell.panels(), shell.layers(), showcase_,
                      terminal.video(), terminal.tables(), terminal.answers(), cart, orders),
      browse_(shell, terminal, *w_, state.shell, state.showcase, state.host, state.collegamento, shell.panels(),
              shell.layers(), showcase_, catalogue_, login_, terminal.video(), terminal.tables(), terminal.answers(),
              terminal.program(), lists_)
{
}

// The destructor is defined here, where ShowcaseWidgets is complete, because the unique_ptr must
// delete it.
ShowcaseRoom::~ShowcaseRoom() = default;

// Each accessor returns one pointer from the struct, so callers never need the whole
// ShowcaseWidgets type.
QWidget* ShowcaseRoom::AzioniVetrina() const
{
    return w_->AzioniVetrina;
}

QPushButton* ShowcaseRoom::BtnEsciVetrina() const
{
    return w_->BtnEsciVetrina;
}

QPushButton* ShowcaseRoom::BtnLoginVetrina() const
{
    return w_->BtnLoginVetrina;
}

QWidget* ShowcaseRoom::LabelRicercheVetrina() const
{
    return w_->LabelRicercheVetrina;
}

QWidget* ShowcaseRoom::RectangleStatusVetrina() const
{
    return w_->RectangleStatusVetrina;
}
