#pragma once
// Start-up of the window (flavour, mode, the first layout of every face) and its end.
#include <optional>

#include "core/hosts_file.h"

class QWidget;
struct Widgets;
struct StatoApp;
class Pannelli;
class VideoHost;
class SessioneSsh;
class Vetrina;
class LoginVetrina;
class GrigliaCarrello;

class Avvio {
public:
    Avvio(QWidget* finestra, Widgets& w, StatoApp& s, Pannelli& pannelli, VideoHost& video, Vetrina& vetrina,
          LoginVetrina& login, GrigliaCarrello& griglia, SessioneSsh& sessione,
          const std::optional<RecordHost>& profilo)
        : finestra_(finestra), w_(w), s_(s), pannelli_(pannelli), video_(video), vetrina_(vetrina), login_(login),
          griglia_(griglia), sessione_(sessione), profilo_(profilo)
    {
    }

    // The showcase and what lies around it, before the window is first shown.
    void FormCreate();
    // The other screens, once built (see CostruisciSchermiNascosti).
    void PreparaSchermiNascosti();
    void MostraParametriLogin();
    void FormClose();
    // Keeps the cart grid's edits, closes every connection and ends the process at once.
    [[noreturn]] void TerminaProgramma(int codice = 0);

private:
    void leggiProfiloAttivo();
    void scegliVersione();
    void scegliModalitaOperativa();

    QWidget* finestra_;
    Widgets& w_;
    StatoApp& s_;
    Pannelli& pannelli_;
    VideoHost& video_;
    Vetrina& vetrina_;
    LoginVetrina& login_;
    GrigliaCarrello& griglia_;
    SessioneSsh& sessione_;
    const std::optional<RecordHost>& profilo_;  // the active profile, read once at start-up
};
