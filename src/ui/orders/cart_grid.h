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
class ArticleList;
class OrderBook;
class Panels;
class QLineEdit;
class ShellRoom;
class ShowcaseRoom;
class TerminalRoom;
struct OrderWidgets;
struct ShowcaseState;
struct HostSessionState;

class CartGrid : public QObject {
public:
    CartGrid(ShellRoom& shellRoom, ShowcaseRoom& showcaseRoom, TerminalRoom& terminal, OrderWidgets& w,
             ShowcaseState& showcase, HostSessionState& host, Panels& panels, ScreenLayers& layers, ArticleList& lists,
             Cart& cart, OrderBook& ordini)
        : shellRoom_(shellRoom),
          showcaseRoom_(showcaseRoom),
          terminal_(terminal),
          w_(w),
          vetrina_(showcase),
          host_(host),
          pannelli_(panels),
          layers_(layers),
          elenchi_(lists),
          cart_(cart),
          ordini_(ordini)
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
    bool SearchOpen() const { return layers_.IsOpen(ScreenLayer::GridSearch); }
    // A tap on the list's item `riga` while a list of the grid is up: the
    // article goes into the grid's first free row, and the grid comes back.
    void ListView1ItemClick(int riga);
    // The list of the grid is left without a choice: the grid comes back.
    void CloseSearch();
    // The title bar's exit, login or logout while the grid is open: with no
    // list up and every number valid, the cart is saved and the grid closes.
    void LeaveTheGrid();
    // The program is ending with the grid open, its list up or not: the
    // cell being typed in is left and the rows are saved as the exit saves
    // them. Nobody is left to answer a message: messages go to the log, and
    // with a number that may not stand the cart stays as it was.
    void SaveOnProgramEnd();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // The cell's row (2..38 for the articles, 1 the heading) and column.
    struct Cell {
        int riga = 0;
        int colonna = 0;
        std::string testo;
    };
    static int tag(int riga, int colonna) { return colonna + 100 * riga; }
    QLineEdit* cell(int riga, int colonna) const;
    void createCells();
    void destroyCells();
    std::vector<GridRow> gridLines() const;
    void writeLines(const std::vector<GridRow>& righe);
    void EditGridZudezeEnter(QLineEdit* cell);
    // A cell's exit runs once the focus has settled: it may put up a message.
    void EditGridZudezeExit(const Cell& uscita);
    void leavePendingCell();
    // A message box, or a line of the log while the program ends.
    void tell(const std::string& testo);
    // One row per code: the article row `holder` (0-based) that has the code
    // comes into view with the cursor in its quantity, and the user is told.
    void toRowWithCode(std::size_t holder);
    // Writes the cart from the rows; false, having said why, when it could not.
    bool saveCart();
    void searchList(bool soloNetti);
    void backToGrid(bool dopoRicercaNome);
    void Cerca_Articolo_Griglia(int riga, const std::string& codice);

    ShellRoom& shellRoom_;
    ShowcaseRoom& showcaseRoom_;
    TerminalRoom& terminal_;
    OrderWidgets& w_;
    ShowcaseState& vetrina_;
    HostSessionState& host_;
    Panels& pannelli_;
    ScreenLayers& layers_;
    ArticleList& elenchi_;
    Cart& cart_;
    OrderBook& ordini_;

    // What an article row holds unseen (see GridRow).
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
    Cell CellaEntrata;
    bool inCell_ = false;  // CellaEntrata has the focus and has not been left
    std::optional<Cell> uscitaInSospeso_;
    bool programEnding_ = false;  // the program is ending
    bool ricercaNomeDaGriglia_ = false;
    int TipoElencoGriglia = -1;
    int OrdineElencoGriglia = -1;
    QRect esciVetrina_;  // the exit button's place while the grid has it square
};
