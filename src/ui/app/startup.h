#pragma once
// Start-up of the window (flavour, mode, the first layout of every face) and its end.
#include <optional>

#include "core/hosts_file.h"

class QWidget;
class ShellRoom;
class TerminalRoom;
class ShowcaseRoom;
class OrdersRoom;
struct ShellWidgets;
struct TerminalWidgets;
struct ShowcaseWidgets;
struct OrderWidgets;
struct AppState;
class Panels;
class VideoHost;
class SshSession;
class Showcase;
class ShowcaseLogin;
class CartGrid;

class Startup {
public:
    // Start-up puts the window together: it lays out every room's widgets.
    Startup(QWidget* finestra, ShellRoom& shell, TerminalRoom& terminal, ShowcaseRoom& showcase, OrdersRoom& orders,
            AppState& s, Panels& panels, VideoHost& video, Showcase& showcaseGrid, ShowcaseLogin& login,
            CartGrid& cartGrid, SshSession& hostSession, const std::optional<RecordHost>& profilo);

    // The showcase and what lies around it, before the window is first shown.
    void FormCreate();
    // The other screens, once built (see BuildHiddenScreens).
    void PrepareHiddenScreens();
    void MostraParametriLogin();
    void FormClose();
    // Keeps the cart grid's edits, closes every connection and ends the process at once.
    [[noreturn]] void TerminaProgramma(int codice = 0);

private:
    void readActiveProfile();
    void chooseVersion();
    void chooseOperatingMode();

    QWidget* finestra_;
    ShellWidgets& shellW_;
    TerminalWidgets& terminalW_;
    ShowcaseWidgets& showcaseW_;
    OrderWidgets& orderW_;
    AppState& s_;
    Panels& pannelli_;
    VideoHost& video_;
    Showcase& vetrina_;
    ShowcaseLogin& login_;
    CartGrid& griglia_;
    SshSession& sessione_;
    const std::optional<RecordHost>& profilo_;  // the active profile, read once at start-up
};
