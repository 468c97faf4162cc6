#pragma once
// Start-up of the window (flavour, mode, layout of the showcase) and its end.
#include <optional>

#include "core/hosts_file.h"

struct Contesto;
class PictureBox;

class Avvio {
public:
    Avvio(Contesto& c, const std::optional<RecordHost>& profilo) : c_(c), profilo_(profilo) {}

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

    Contesto& c_;
    const std::optional<RecordHost>& profilo_;  // the active profile, read once at start-up
};
