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

class Avvio {
public:
    Avvio(QWidget* finestra, Widgets& w, StatoApp& s, Pannelli& pannelli, VideoHost& video, Vetrina& vetrina,
          LoginVetrina& login, SessioneSsh& sessione, const std::optional<RecordHost>& profilo)
        : finestra_(finestra), w_(w), s_(s), pannelli_(pannelli), video_(video), vetrina_(vetrina), login_(login),
          sessione_(sessione), profilo_(profilo)
    {
    }

    void FormCreate();
    void MostraParametriLogin();
    void FormClose();
    // Closes every connection and ends the process at once.
    [[noreturn]] void TerminaProgramma(int codice = 0);

private:
    void leggiProfiloAttivo();
    void scegliVersione();
    void scegliModalitaOperativa();

    // Filled in by the advanced cart grid; until then it does nothing.
    void InizVar_Gest_Carrello_Avanzata() {}

    QWidget* finestra_;
    Widgets& w_;
    StatoApp& s_;
    Pannelli& pannelli_;
    VideoHost& video_;
    Vetrina& vetrina_;
    LoginVetrina& login_;
    SessioneSsh& sessione_;
    const std::optional<RecordHost>& profilo_;  // the active profile, read once at start-up
};
