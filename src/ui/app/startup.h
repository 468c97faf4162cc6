#pragma once
// Start-up of the window (flavour, mode, layout of the showcase) and its end.
#include <optional>

#include "core/hosts_file.h"

class QWidget;
struct Widgets;
struct StatoApp;
class Pannelli;
class VideoHost;
class SessioneSsh;
class PictureBox;

class Avvio {
public:
    Avvio(QWidget* finestra, Widgets& w, StatoApp& s, Pannelli& pannelli, VideoHost& video, SessioneSsh& sessione,
          const std::optional<RecordHost>& profilo)
        : finestra_(finestra), w_(w), s_(s), pannelli_(pannelli), video_(video), sessione_(sessione),
          profilo_(profilo)
    {
    }

    void FormCreate();
    void ImpaginaVetrina();
    void MostraLogo1();
    void MostraLogo2();
    void ImpostaMenuAzioni();
    void MostraParametriLogin();
    void FormClose();
    // Closes every connection and ends the process at once.
    [[noreturn]] void TerminaProgramma(int codice = 0);

private:
    void PosizionaImmagine(int indice, int riga, int colonna);
    void mostraLogo(PictureBox* logo, const char* nomeFile);
    void disponiPagina(int primaCella, char layout, void (Avvio::*logo)());
    void leggiProfiloAttivo();
    void scegliVersione();
    void scegliModalitaOperativa();

    // Filled in by the features that own them; until then they do nothing.
    void LeggiLoginSalvato() {}
    void CaricaVetrinaLocale() {}
    bool Verifica_Sessione() { return false; }
    void LeggiClienteCorrente() {}
    void LeggiParametriHost() {}
    void InizVar_Gest_Carrello_Avanzata() {}

    QWidget* finestra_;
    Widgets& w_;
    StatoApp& s_;
    Pannelli& pannelli_;
    VideoHost& video_;
    SessioneSsh& sessione_;
    const std::optional<RecordHost>& profilo_;  // the active profile, read once at start-up
};
