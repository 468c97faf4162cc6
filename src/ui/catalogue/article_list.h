#pragma once
// The showcase's article lists in ListView1: the articles of a brand and a
// category, the cart with its totals, and the search by code or description
// as the user types; each leaves its rows in "vetrina/tmpgrid.txt".
#include <optional>
#include <string>
#include <vector>

#include "catalogue/article_search.h"
#include "catalogue/catalogue_records.h"

class Cart;
class Pannelli;
class ScreenLayers;
class QString;
class ImmaginiHost;
class ProgrammaHost;
class SessioneSsh;
class TabelleHost;
class VideoHost;
class Vetrina;
struct ShellWidgets;
struct TerminalWidgets;
struct StatoShell;
struct StatoVetrina;
struct StatoSessioneHost;
struct VoceArticolo;
struct RichiestaRicerca;
struct PrezziCliente;

class ElenchiArticoli {
public:
    ElenchiArticoli(ShellWidgets& frame, TerminalWidgets& terminale, StatoShell& shell, StatoVetrina& vetrina,
                    StatoSessioneHost& host, Pannelli& pannelli, ScreenLayers& layers, Vetrina& vista, VideoHost& video,
                    TabelleHost& tabelle, ImmaginiHost& immagini, ProgrammaHost& programma, SessioneSsh& sessione,
                    const Cart& cart)
        : frame_(frame), terminale_(terminale), shell_(shell), vetrina_(vetrina), host_(host), pannelli_(pannelli), layers_(layers),
          vista_(vista), video_(video), tabelle_(tabelle), immagini_(immagini), programma_(programma),
          sessione_(sessione), cart_(cart)
    {
    }

    // Mode 1 the articles of a brand and a category, 2 the cart. With the
    // search entry chosen (CodiceScelto "*") it puts up the search screen
    // instead. True when a list was built.
    bool ElencoArticoli(int modo, const std::string& marchio, const std::string& categoria);
    void CercaArticoli(const std::string& testo);
    // The search field's text changed: from three characters on (trimmed)
    // the search runs again.
    void EditCercaModificato(const QString& testo);
    void TornaAllaVetrina();

    // The cart grid's lists to pick from: the whole search file in the
    // order TipoRicerca says (only the articles with a customer net price
    // with `soloNetti`), on the list screen without a search line. The list
    // stays built: MostraElencoGriglia shows it again.
    void ElencoPerGriglia(bool soloNetti);
    void MostraElencoGriglia();
    // The row an article of the search file has in the lists, for a code
    // typed in the cart grid: found in the file by its code alone, so that a
    // large catalogue need not be listed whole. None for an unknown code.
    std::optional<RigaElenco> ArticoloDelCodice(const std::string& codice);

private:
    void cerca(const RichiestaRicerca& richiesta);
    // Creates "tmpgrid.txt" empty; says so when it cannot.
    bool creaTmpgrid();
    void scriviTmpgrid(const std::vector<VoceArticolo>& voci);
    // Adds the items; with `immagini` each shows its article's picture.
    void aggiungi(const std::vector<VoceArticolo>& voci, bool immagini);
    // Fetches the pictures the items lack, while the download allowance
    // lasts, over a connection of its own when none is open.
    void scaricaImmaginiMancanti();
    PrezziCliente prezzi() const;
    std::string fileRicerca() const;
    std::string percorso(const char* relativo) const;

    ShellWidgets& frame_;
    TerminalWidgets& terminale_;
    StatoShell& shell_;
    StatoVetrina& vetrina_;
    StatoSessioneHost& host_;
    Pannelli& pannelli_;
    ScreenLayers& layers_;
    Vetrina& vista_;
    VideoHost& video_;
    TabelleHost& tabelle_;
    ImmaginiHost& immagini_;
    ProgrammaHost& programma_;
    SessioneSsh& sessione_;
    const Cart& cart_;
    OrdineFileRicerca ordine_;
};
