#pragma once
// The advanced cart grid: the whole cart as rows of editable cells (code,
// description, quantity, price, discount, line total), with typed codes
// looked up in the catalogue, three lists to pick articles from, running
// totals with each article's VAT, and the cart written back on leaving.
#include <QObject>
#include <QRect>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "orders/cart_grid.h"
#include "ui/app/screen_layers.h"

class Cart;
class ElenchiArticoli;
class OrderBook;
class Pannelli;
class QLineEdit;
class Vetrina;
struct ShellWidgets;
struct ShowcaseWidgets;
struct TerminalWidgets;
struct OrderWidgets;
struct StatoVetrina;
struct StatoSessioneHost;

class GrigliaCarrello : public QObject {
public:
    GrigliaCarrello(ShellWidgets& frame, ShowcaseWidgets& vetrinaW, TerminalWidgets& terminale, OrderWidgets& w,
                    StatoVetrina& vetrina, StatoSessioneHost& host, Pannelli& pannelli, ScreenLayers& layers, Vetrina& vista,
                    ElenchiArticoli& elenchi, Cart& cart, OrderBook& ordini)
        : frame_(frame), vetrinaW_(vetrinaW), terminale_(terminale), w_(w), vetrina_(vetrina), host_(host),
          pannelli_(pannelli), layers_(layers), vista_(vista), elenchi_(elenchi), cart_(cart), ordini_(ordini)
    {
    }

    void InizVar_Gest_Carrello_Avanzata();
    void Gestione_Carrello_Avanzata();
    void GridZudeze_Display();
    void GridZudeze_Calcola();
    void BtnGridUPClick();
    void BtnGridDNClick();
    bool Griglia_Carrello_Ok();
    void Termina_Gestione_Carrello_Avanzata();
    void NascondiIconeRicercaGrid();
    void MostraIconeRicercaGrid();
    void ImageCercaGridClick();
    void ImagePreferitiGridClick();
    void ImageCercaNomeArtClick();
    void MettiArticoloInCarrelloAvanzato(const std::string& codart, const std::string& desart);

    bool GrigliaAperta() const { return layers_.IsOpen(ScreenLayer::Grid); }
    // One of the grid's lists is up, in place of the grid.
    bool RicercaAperta() const { return layers_.IsOpen(ScreenLayer::GridSearch); }
    // A tap on the list's item `riga` while a list of the grid is up: the
    // article goes into the grid's first free row, and the grid comes back.
    void ListView1ItemClick(int riga);
    // The list of the grid is left without a choice: the grid comes back.
    void ChiudiRicerca();
    // The title bar's exit, login or logout while the grid is open: with no
    // list up and every number valid, the cart is saved and the grid closes.
    void EsciDallaGriglia();
    // The program is ending with the grid open, its list up or not: the
    // cell being typed in is left and the rows are saved as the exit saves
    // them. Nobody is left to answer a message: messages go to the log, and
    // with a number that may not stand the cart stays as it was.
    void SaveOnProgramEnd();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // The cell's row (2..38 for the articles, 1 the heading) and column.
    struct Cella {
        int riga = 0;
        int colonna = 0;
        std::string testo;
    };
    static int tag(int riga, int colonna) { return colonna + 100 * riga; }
    QLineEdit* cella(int riga, int colonna) const;
    void creaCelle();
    void distruggiCelle();
    std::vector<RigaGriglia> righe() const;
    void scriviRighe(const std::vector<RigaGriglia>& righe);
    void EditGridZudezeEnter(QLineEdit* cella);
    // A cell's exit runs once the focus has settled: it may put up a message.
    void EditGridZudezeExit(const Cella& uscita);
    void esciCellaInSospeso();
    // A message box, or a line of the log while the program ends.
    void tell(const std::string& testo);
    // One row per code: the article row `holder` (0-based) that has the code
    // comes into view with the cursor in its quantity, and the user is told.
    void toRowWithCode(std::size_t holder);
    // Writes the cart from the rows; false, having said why, when it could not.
    bool saveCart();
    void cercaElenco(bool soloNetti);
    void tornaAllaGriglia(bool dopoRicercaNome);
    void Cerca_Articolo_Griglia(int riga, const std::string& codice);

    ShellWidgets& frame_;
    ShowcaseWidgets& vetrinaW_;
    TerminalWidgets& terminale_;
    OrderWidgets& w_;
    StatoVetrina& vetrina_;
    StatoSessioneHost& host_;
    Pannelli& pannelli_;
    ScreenLayers& layers_;
    Vetrina& vista_;
    ElenchiArticoli& elenchi_;
    Cart& cart_;
    OrderBook& ordini_;

    // What an article row holds unseen (see RigaGriglia).
    struct Unseen {
        std::string discount2;
        std::string discount3;
        std::string vat;
    };

    // Rows 1..38, each its seven visible cells, and beside them what each
    // row holds unseen.
    std::vector<std::array<QLineEdit*, 7>> celle_;
    std::vector<Unseen> unseen_;
    int PrimaRigaGriglia = 1;
    Cella CellaEntrata;
    bool inCell_ = false;  // CellaEntrata has the focus and has not been left
    std::optional<Cella> uscitaInSospeso_;
    bool programEnding_ = false;  // the program is ending
    bool ricercaNomeDaGriglia_ = false;
    int TipoElencoGriglia = -1;
    int OrdineElencoGriglia = -1;
    QRect esciVetrina_;  // the exit button's place while the grid has it square
};
