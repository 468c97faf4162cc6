#pragma once
// The agent's current customer: chosen by the day's route or by the
// beginning of the name, kept in "vetrina/cliente.txt", with the question
// of what to do with the cart of the customer before.
#include <string>

class Cart;
class OrderBook;
class Pannelli;
class ScreenLayers;
class QString;
class RisposteHost;
class TabelleHost;
class VideoHost;
class Vetrina;
struct ShellWidgets;
struct TerminalWidgets;
struct StatoShell;
struct StatoVetrina;
struct StatoSessioneHost;

class SceltaClienteVetrina {
public:
    SceltaClienteVetrina(ShellWidgets& frame, TerminalWidgets& terminale, StatoVetrina& vetrina,
                         StatoSessioneHost& host, Pannelli& pannelli, ScreenLayers& layers, Vetrina& vista, VideoHost& video,
                         TabelleHost& tabelle, RisposteHost& risposte, const Cart& cart, OrderBook& ordini)
        : frame_(frame), terminale_(terminale), vetrina_(vetrina), host_(host), pannelli_(pannelli), layers_(layers), vista_(vista),
          video_(video), tabelle_(tabelle), risposte_(risposte), cart_(cart), ordini_(ordini)
    {
    }

    void SceltaCliente();
    // The search icon (with the session check) and the "CLIENTE" field under it.
    void ImageCercaVetrinaClick();
    void EditCercaClienteOffLineClick() { SceltaCliente(); }
    // The search field's text changed while the name search waits.
    void EditCercaModificato(const QString& testo);
    void CercaClientiPerNome(const std::string& testo);

private:
    // The cart's question before a change; false when the change is given up.
    bool cartAllowsChange();
    // The route menu; the chosen code, or none when it is cancelled.
    bool sceltaGiro();
    void elencaGiro();
    void ricercaPerNome();
    void clienteScelto();
    std::string percorso(const std::string& relativo) const;

    ShellWidgets& frame_;
    TerminalWidgets& terminale_;
    StatoVetrina& vetrina_;
    StatoSessioneHost& host_;
    Pannelli& pannelli_;
    ScreenLayers& layers_;
    Vetrina& vista_;
    VideoHost& video_;
    TabelleHost& tabelle_;
    RisposteHost& risposte_;
    const Cart& cart_;
    OrderBook& ordini_;
};
