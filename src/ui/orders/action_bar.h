#pragma once
// The showcase's action bar: search, cart, favourites and order. For a
// customer each is a request to the host program; for an agent each opens
// the local function (customer choice, cart list, orders menu) or, for the
// favourites and "ON LINE", the host's online functions.
#include <string>

class AggiornamentoCatalogo;
class GrigliaCarrello;
class SchermoImpostazioni;
class MenuOrdini;
class NavigazioneVetrina;
class Pannelli;
class ScreenLayers;
class ProgrammaHost;
class SceltaClienteVetrina;
class SessioneSsh;
class TrasferimentoSftp;
class VideoHost;
class Vetrina;
struct ShellWidgets;
struct TerminalWidgets;
struct StatoVetrina;
struct StatoSessioneHost;
struct DatiCollegamento;

class BarraAzioni {
public:
    BarraAzioni(ShellWidgets& frame, TerminalWidgets& terminale, StatoVetrina& vetrina, StatoSessioneHost& host,
                DatiCollegamento& collegamento, Pannelli& pannelli, ScreenLayers& layers, Vetrina& vista,
                VideoHost& video, ProgrammaHost& programma, SessioneSsh& sessione, TrasferimentoSftp& sftp,
                AggiornamentoCatalogo& catalogo, SceltaClienteVetrina& sceltaCliente, NavigazioneVetrina& navigazione,
                MenuOrdini& menuOrdini, GrigliaCarrello& griglia, SchermoImpostazioni& impostazioni)
        : frame_(frame), terminale_(terminale), vetrina_(vetrina), host_(host), collegamento_(collegamento),
          pannelli_(pannelli), layers_(layers), vista_(vista), video_(video), programma_(programma),
          sessione_(sessione), sftp_(sftp), catalogo_(catalogo), sceltaCliente_(sceltaCliente),
          navigazione_(navigazione), menuOrdini_(menuOrdini), griglia_(griglia),
          impostazioni_(impostazioni)
    {
    }

    void ImageCercaVetrinaClick();
    void ImageCarrelloVetrinaClick();
    void ImageOrdinaVetrinaClick();
    void ImagePreferitiVetrinaClick();
    void EditFunzioniOnlineClick();
    void ImageImpostazioniVetrinaClick();

private:
    // The agent's online functions; after they end well, the customer list
    // is fetched again when he wants it.
    void funzioniOnline();
    void aggiornaClienti();

    ShellWidgets& frame_;
    TerminalWidgets& terminale_;
    StatoVetrina& vetrina_;
    StatoSessioneHost& host_;
    DatiCollegamento& collegamento_;
    Pannelli& pannelli_;
    ScreenLayers& layers_;
    Vetrina& vista_;
    VideoHost& video_;
    ProgrammaHost& programma_;
    SessioneSsh& sessione_;
    TrasferimentoSftp& sftp_;
    AggiornamentoCatalogo& catalogo_;
    SceltaClienteVetrina& sceltaCliente_;
    NavigazioneVetrina& navigazione_;
    MenuOrdini& menuOrdini_;
    GrigliaCarrello& griglia_;
    SchermoImpostazioni& impostazioni_;
};
