#pragma once
// The showcase: its title-bar keys, the brand and category links, the
// picture grid, the login panel, the status line and the action bar.
// It owns its widgets and parts: the grid pages, the catalogue's refresh,
// the maintenance and operating mode, the login, the browsing, the article
// lists and the customer choice. The other rooms reach the few widgets they
// share only through the operations below, each named as the widget it
// gives, and work with the parts the room hands them.
#include <memory>

#include "ui/app/widget_fwd.h"
#include "ui/catalogue/article_list.h"
#include "ui/catalogue/catalogue_refresh.h"
#include "ui/catalogue/customer_choice.h"
#include "ui/catalogue/maintenance.h"
#include "ui/catalogue/showcase.h"
#include "ui/catalogue/showcase_browse.h"
#include "ui/catalogue/showcase_login.h"

struct AppState;
class Cart;
class OrderBook;
class ShellRoom;
class SftpTransfer;
class SshSession;
class TerminalRoom;
struct ShowcaseWidgets;

class ShowcaseRoom {
public:
    ShowcaseRoom(QWidget* window, ShellRoom& shell, TerminalRoom& terminal, AppState& state, SshSession& session,
                 SftpTransfer& sftp, Cart& cart, OrderBook& orders);
    ~ShowcaseRoom();
    ShowcaseRoom(const ShowcaseRoom&) = delete;
    ShowcaseRoom& operator=(const ShowcaseRoom&) = delete;

    QWidget* AzioniVetrina() const;
    QPushButton* BtnEsciVetrina() const;
    QPushButton* BtnLoginVetrina() const;
    QWidget* LabelRicercheVetrina() const;
    QWidget* RectangleStatusVetrina() const;

    // The parts the other rooms work with.
    Showcase& pages() { return showcase_; }
    CatalogueRefresh& catalogue() { return catalogue_; }
    ShowcaseLogin& login() { return login_; }
    ArticleList& lists() { return lists_; }
    CustomerChoice& customers() { return customerChoice_; }
    ShowcaseBrowse& browse() { return browse_; }
    Maintenance& maintenance() { return maintenance_; }

private:
    // Who builds the window and hands each part its own room's widgets.
    friend class MainWindow;
    friend class Startup;
    friend struct WindowAccess;
    ShowcaseWidgets& widgets() { return *w_; }

    std::unique_ptr<ShowcaseWidgets> w_;
    Showcase showcase_;
    CatalogueRefresh catalogue_;
    Maintenance maintenance_;
    ShowcaseLogin login_;
    ArticleList lists_;
    CustomerChoice customerChoice_;
    ShowcaseBrowse browse_;
};
