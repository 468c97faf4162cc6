#pragma once
// Browsing the showcase: brand then category (or category then brand)
// through two lists, a grid picture straight to its second list, and the
// articles of the chosen pair (the host's own list in customer mode); the
// choices in the showcase's lists and the back key through their levels; a
// customer's requests to the host.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screen/launch_line.h"

class Pannelli;
class ScreenLayers;
class QString;
class ProgrammaHost;
class VideoHost;
class TabelleHost;
class RisposteHost;
class Vetrina;
class AggiornamentoCatalogo;
class LoginVetrina;
class ElenchiArticoli;
struct ShellWidgets;
struct TerminalWidgets;
struct ShowcaseWidgets;
struct StatoShell;
struct StatoVetrina;
struct StatoSessioneHost;
struct DatiCollegamento;
struct VoceCatalogo;
struct CoppiaMarchioCategoria;

class NavigazioneVetrina {
public:
    NavigazioneVetrina(ShellWidgets& frame, TerminalWidgets& terminale, ShowcaseWidgets& w, StatoShell& shell,
                       StatoVetrina& vetrina, StatoSessioneHost& host, DatiCollegamento& collegamento,
                       Pannelli& pannelli, ScreenLayers& layers, Vetrina& vista,
                       AggiornamentoCatalogo& catalogo, LoginVetrina& login, VideoHost& video, TabelleHost& tabelle,
                       RisposteHost& risposte, ProgrammaHost& programma, ElenchiArticoli& elenchi)
        : frame_(frame), terminale_(terminale), w_(w), shell_(shell), vetrina_(vetrina), host_(host),
          collegamento_(collegamento), pannelli_(pannelli), layers_(layers), vista_(vista),
          catalogo_(catalogo), login_(login), video_(video), tabelle_(tabelle), risposte_(risposte),
          programma_(programma), elenchi_(elenchi)
    {
    }

    void LabelCercaCat1Click() { cercaPerCategoria(1); }
    void LabelCercaCat2Click() { cercaPerCategoria(2); }
    // Kind 1 brand first, 2 category first: the pair chosen, or none.
    std::optional<CoppiaMarchioCategoria> SceltaMarchioCategoria(int tipo);
    void ApriCellaVetrina(const std::string& cella);
    void ArticoliSuHost(const std::string& marchio, const std::string& categoria);
    // The categories of MarchioScelto (kind 1) or the brands of
    // CategoriaScelta (kind 2) again, going back from their articles.
    void ElencoSecondoLivello(int tipo);
    // A tap on a ListView1 item: the choice, and in the showcase's lists the
    // next list (the articles of a category or brand of the second level).
    void ListView1ItemClick(int riga);
    void StringGrid1CellClick(int riga);
    // The back key in a showcase list: one level up, or back to the showcase.
    void IndietroDaElenco();
    // Every showcase list closes: back to the showcase.
    void ChiudiElenchi();
    // What opens an article's detail (the cart's part of the window).
    void ImpostaApriDettaglio(std::function<void()> apri) { apriDettaglio_ = std::move(apri); }
    // The cart list (the caller has checked the session).
    void ElencoCarrello();
    // A request of the logged-in customer to the host program (his code and
    // password go with it); before the login, a message.
    void RichiestaHostCliente(const std::string& riga);

private:
    void cercaPerCategoria(int tipo);
    // An agent's list of the pair's articles, reached by brand (kind 1) or by
    // category (kind 2): the level it stands at.
    void apriCoppia(const CoppiaMarchioCategoria& coppia, int tipo);
    // A choice in a showcase list goes on by the level: the second level's
    // choice lists its articles, an article's opens its detail.
    void proseguiScelta();
    void apriDettaglioArticolo();
    // Runs the request on a connection of its own; false when it cannot connect.
    bool eseguiPerCliente(const std::string& riga, std::vector<ArgomentoLancio> valori = {});
    void apriElenco(const QString& intestazione);
    void elenca(const std::vector<VoceCatalogo>& voci);
    // Waits for a choice in the list; the chosen code, or none.
    std::optional<std::string> attendiScelta();
    void chiudiElenco(const QString& intestazione);
    std::string percorso(const char* nome) const;

    ShellWidgets& frame_;
    TerminalWidgets& terminale_;
    ShowcaseWidgets& w_;
    StatoShell& shell_;
    StatoVetrina& vetrina_;
    StatoSessioneHost& host_;
    DatiCollegamento& collegamento_;
    Pannelli& pannelli_;
    ScreenLayers& layers_;
    Vetrina& vista_;
    AggiornamentoCatalogo& catalogo_;
    LoginVetrina& login_;
    VideoHost& video_;
    TabelleHost& tabelle_;
    RisposteHost& risposte_;
    ProgrammaHost& programma_;
    ElenchiArticoli& elenchi_;
    std::function<void()> apriDettaglio_;
};
