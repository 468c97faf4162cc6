#pragma once
// Unit-level state: created once by the program entry; each part of the
// window is handed the parts of it that it uses.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/file_helpers.h"
#include "catalogue/current_customer.h"
#include "catalogue/list_rows.h"
#include "catalogue/session_flags.h"

// Which face the host screen's tables and lists answer to (the values are
// the ones the program has always used).
enum class SessionMode {
    Host = 2,          // a host program's run: choices go to the host
    Impostazioni = 4,  // the settings screen
    Showcase = 5,       // the showcase's own lists
};

// The shell's own state: the data folder, the start-up options, the waits.
struct ShellState {
    Paths percorsi;
    bool ChiusuraFinestra = false;     // the window is closing: every wait ends
    bool ChiusuraInAttesa = false;     // the window closes once the settings screen is left
    char RispostaPannello = ' ';       // the message panel's answer
    bool SincronizzazioneRichiesta = false;
    bool ScaricoAutomaticoFoto = false;
    int NrScaricoFotoGrid = 0;
    int ModalitaOperativa = 1;         // 1 away, 2 in house
    bool SchermoLargo = false;
    bool ConfermaAggiornamento = true;
    double ScalaVideo = 1.0;           // scale of the window content
};

// The connection values start-up takes from the active profile.
struct LinkData {
    std::string IndirizzoHost;         // the address in use (the in-house one in house)
    std::string UtenteSistema;
    std::string PasswordSistema;
    std::string UtenteVetrina;
    std::string PasswordZudeze;
    std::string CodDitta;
    std::string NomeServer;
    std::string IndirizzoEsterno;      // the profile's address
    std::string IndirizzoInterno;
};

// A host program's session, as the terminal face and the showcase's runs share it.
struct HostSessionState {
    SessionMode ModalitaSessione = SessionMode::Host;
    bool RichiestaLogout = false;      // the user confirmed the end of the session
    bool NoRispostaInattesa = false;   // an unexpected reply ends the session silently
    std::string CodiceScelto;          // the code and text of a table or list choice
    std::string TestoScelto;
    int ImmaginiScaricate = 0;         // article pictures fetched for the list on screen
};

// A brand and category pair (codes as chosen).
struct BrandCategoryPair {
    std::string marchio;
    std::string categoria;
};

// The showcase's flavour, the switches the host publishes for it, who is
// logged in and what is being browsed.
struct ShowcaseState {
    bool CatalogoCompleto = false;
    bool GestioneClienti = false;
    SessionFlags flag;
    std::string CodAgente;              // the session's agent; "*" all agents; empty without a session
    bool ClienteConnesso = false;       // customer mode: a customer logged in during this run
    std::string CodiceClienteConnesso;  // ... with this code and password, sent with every request
    std::string PasswordClienteConnesso;
    std::optional<BrandCategoryPair> CoppiaInSospeso;  // chosen before the customer's login
    CurrentCustomer Customer;            // the agent's current customer, with his prices
    std::string MarchioScelto;
    std::string CategoriaScelta;
    // 2 categories of a brand, 3 their articles; 12 brands of a category, 13
    // their articles; 99 the cart; 0 anything else.
    int LivelloNavigazione = 0;
    int ModoElenco = 0;                 // 1 brand and category list or search, 2 cart list
    int TipoRicerca = 0;                // the search by code (1) or by description (2)
    bool RicercaArticoliAttiva = false; // the search field drives the article search
    bool RicercaClientiAttiva = false;  // ... or the customer name search
    bool ElencoCarrelloAperto = false;  // the cart list was built last
    int UltimoIndiceToccato = -1;       // the item of an article list tapped once
    ListRows LastList;                  // the rows of the last list, kept as "tmpgrid.txt" holds them
};

// The unit-level state, one part per subsystem that shares it.
struct AppState {
    ShellState shell;
    LinkData collegamento;
    HostSessionState host;
    ShowcaseState showcase;
};

// Start values of the unit initialisation, before the window exists.
void InitState(AppState& s, const std::string& cartellaUtente, const std::string& cartellaDati);
