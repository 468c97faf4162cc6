#pragma once
// Unit-level state of the application shell: created once by the program
// entry and handed by reference to every part of the window.
#include <array>
#include <string>

#include "core/file_helpers.h"
#include "screen/screen_model.h"
#include "ui/app/screen_metrics.h"
#include "catalogue/session_flags.h"

// Which face the host screen's tables and lists answer to (the values are
// the ones the program has always used).
enum class ModoSessione {
    Host = 2,          // a host program's run: choices go to the host
    Impostazioni = 4,  // the settings screen
    Vetrina = 5,       // the showcase's own lists
};

struct StatoApp {
    // Host link
    bool HostConnesso = false;
    ModoSessione ModalitaSessione = ModoSessione::Host;

    // Choices and waits
    std::string CodiceScelto;          // the code and text of a table or list choice
    std::string TestoScelto;
    int ImmaginiScaricate = 0;         // article pictures fetched for the list on screen
    bool ChiusuraFinestra = false;     // the window is closing: every wait ends

    // Host program session
    bool RichiestaLogout = false;      // the user confirmed the end of the session
    bool NoRispostaInattesa = false;   // an unexpected reply ends the session silently
    char RispostaPannello = ' ';

    // Data folder
    Percorsi percorsi;

    // Start-up options
    bool SincronizzazioneRichiesta = false;
    bool ScaricoAutomaticoFoto = false;
    int NrScaricoFotoGrid = 0;
    int ModalitaOperativa = 1;         // 1 away, 2 in house
    bool SchermoLargo = false;
    bool ConfermaAggiornamento = true;
    double ScalaVideo = 1.0;           // scale of the window content

    // Connection, from the active profile
    std::string IndirizzoHost;
    std::string UtenteSistema;
    std::string PasswordSistema;
    std::string UtenteVetrina;
    std::string PasswordZudeze;
    std::string CodDitta;
    std::string NomeServer;
    std::string IndirizzoEsterno;
    std::string IndirizzoInterno;
    bool CatalogoCompleto = false;
    bool GestioneClienti = false;

    FlagSessione flag;
};

// Geometry and cursor of the host screen.
struct StatoVideo {
    GeometriaVideo geometria;
    double DimensioneFontHost = 0;
    bool VideoPreparato = false;
    ModelloVideo modello;  // the cursor and the fields, in cells
};

// Start values of the unit initialisation, before the window exists.
void InizializzaStato(StatoApp& s, const std::string& cartellaDocumenti, const std::string& cartellaDati);
