#pragma once
// Start-up of the window (flavour, mode, the first layout of every face) and its end.
#include <optional>

#include "core/hosts_file.h"

class QWidget;
struct Widgets;
struct AppState;
class Panels;
class VideoHost;
class SshSession;
class Showcase;
class ShowcaseLogin;
class CartGrid;

class Startup {
public:
    Startup(QWidget* finestra, Widgets& w, AppState& s, Panels& panels, VideoHost& video, Showcase& showcase,
          ShowcaseLogin& login, CartGrid& cartGrid, SshSession& hostSession,
          const std::optional<RecordHost>& profilo)
        : finestra_(finestra), w_(w), s_(s), pannelli_(panels), video_(video), vetrina_(showcase), login_(login),
          griglia_(cartGrid), sessione_(hostSession), profilo_(profilo)
    {
    }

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
    Widgets& w_;
    AppState& s_;
    Panels& pannelli_;
    VideoHost& video_;
    Showcase& vetrina_;
    ShowcaseLogin& login_;
    CartGrid& griglia_;
    SshSession& sessione_;
    const std::optional<RecordHost>& profilo_;  // the active profile, read once at start-up
};
