#pragma once
// The agent's current customer: chosen by the day's route or by the
// beginning of the name, kept in "vetrina/cliente.txt", with the question
// of what to do with the cart of the customer before.
#include <string>

class Cart;
class OrderBook;
class Panels;
class ScreenLayers;
class QString;
class HostAnswers;
class HostTables;
class VideoHost;
class Showcase;
class ShellRoom;
class TerminalRoom;
struct ShellState;
struct ShowcaseState;
struct HostSessionState;

class CustomerChoice {
public:
    CustomerChoice(ShellRoom& shellRoom, TerminalRoom& terminal, ShowcaseState& showcase, HostSessionState& host,
                   Panels& panels, ScreenLayers& layers, Showcase& vista, VideoHost& video, HostTables& tables,
                   HostAnswers& answers, const Cart& cart, OrderBook& ordini)
        : shellRoom_(shellRoom),
          terminal_(terminal),
          vetrina_(showcase),
          host_(host),
          pannelli_(panels),
          layers_(layers),
          vista_(vista),
          video_(video),
          tabelle_(tables),
          risposte_(answers),
          cart_(cart),
          ordini_(ordini)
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
    bool roundChoice();
    void listRound();
    void searchByName();
    void chosenCustomer();
    std::string dataPath(const std::string& relativo) const;

    ShellRoom& shellRoom_;
    TerminalRoom& terminal_;
    ShowcaseState& vetrina_;
    HostSessionState& host_;
    Panels& pannelli_;
    ScreenLayers& layers_;
    Showcase& vista_;
    VideoHost& video_;
    HostTables& tabelle_;
    HostAnswers& risposte_;
    const Cart& cart_;
    OrderBook& ordini_;
};
