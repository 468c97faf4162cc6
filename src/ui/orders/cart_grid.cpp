#include "ui/orders/cart_grid.h"
#include "ui/app/screen_layers.h"

#include <QEvent>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>

#include "catalogue/catalogue_records.h"
#include "catalogue/records.h"
#include "core/text_helpers.h"
#include "orders/cart.h"
#include "orders/order_book.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/shell_room.h"
#include "ui/catalogue/article_list.h"
#include "ui/catalogue/discard_cart.h"
#include "ui/catalogue/showcase_room.h"
#include "ui/orders/grid_cell.h"
#include "ui/orders/order_widgets.h"
#include "ui/screen/host_list_view.h"
#include "ui/screen/terminal_room.h"

namespace {

constexpr int kRighe = kRigheGriglia + 1;  // the heading and the article rows
constexpr int kRigheVisibili = 18;
constexpr int kAltezzaCella = 17;
constexpr int kYPulsanti = 343;
// Each column's share of the title's width, in 140ths, and its heading.
constexpr std::array<int, 7> kQuote = {8, 16, 72, 8, 12, 8, 16};
const char* const kIntestazioni[7] = {"Nr.", "Codice", "Descrizione", "Qt.", "Prezzo", "%Sc", "Totale"};

bool numeric(int colonna)
{
    return colonna == kColQuantity || colonna == kColPrice || colonna == kColDiscount;
}

}  // namespace

void CartGrid::InizVar_Gest_Carrello_Avanzata()
{
    destroyCells();
    PrimaRigaGriglia = 1;
    CellaEntrata = {};
    inCell_ = false;
    uscitaInSospeso_.reset();
    layers_.Close(ScreenLayer::Grid);
    programEnding_ = false;
    ricercaNomeDaGriglia_ = false;
    TipoElencoGriglia = -1;
    OrdineElencoGriglia = -1;
}

QLineEdit* CartGrid::cell(int riga, int colonna) const
{
    if (riga < 1 || riga > static_cast<int>(celle_.size()) || colonna < 1 || colonna > 7)
        return nullptr;
    return celle_[static_cast<std::size_t>(riga - 1)][static_cast<std::size_t>(colonna - 1)];
}

void CartGrid::Gestione_Carrello_Avanzata()
{
    OrderWidgets& w = w_;
    QWidget* titolo = shellRoom_.InsegnaVetrina();
    w.PanelGridZudeze->setGeometry(0, titolo->height(), titolo->width(),
                                   shellRoom_.Panel1()->height() - titolo->height());
    // Over the showcase page and its notices; lists and messages raise themselves above it.
    w.PanelGridZudeze->raise();
    w.PanelGridZudeze->show();

    destroyCells();
    const std::vector<GridRow> dalCarrello = LinesFromCart(cart_.Files().articoli);
    createCells();
    writeLines(dalCarrello);

    // The buttons and the totals under the rows.
    const int mezzo = w.PanelGridZudeze->width() / 2;
    w.BtnGridUP->setGeometry(0, kYPulsanti, mezzo, kAltezzaCella);
    w.BtnGridDN->setGeometry(mezzo, kYPulsanti, w.PanelGridZudeze->width() - mezzo, kAltezzaCella);
    QLabel* etichette[] = {w.LabelImpGrid, w.LabelIVAGrid, w.LabelTotGrid};
    QLineEdit* totali[] = {w.EditImpGrid, w.EditIVAGrid, w.EditTotGrid};
    for (int i = 0; i < 3; ++i) {
        const int y = kYPulsanti + kAltezzaCella + 3 + 22 * i;
        totali[i]->setGeometry(w.BtnGridDN->x(), y, w.BtnGridDN->width() - 20, 20);
        etichette[i]->setGeometry(0, y, w.BtnGridDN->x() - 4, 20);
        etichette[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    GridZudeze_Display();
    GridZudeze_Calcola();

    // The search pictures take the login button's place; the exit button
    // becomes a square "X".
    ShowcaseRoom& v = showcaseRoom_;
    const int lato = v.BtnLoginVetrina()->height();
    int x = v.BtnLoginVetrina()->x();
    for (PictureBox* immagine : {w.ImageCercaGrid, w.ImagePreferitiGrid, w.ImageCercaNomeArt}) {
        immagine->setParent(titolo);
        immagine->setGeometry(x, v.BtnLoginVetrina()->y(), lato, lato);
        x += lato + 10;
    }
    w.ImgClessidraGrid->setParent(titolo);
    w.ImgClessidraGrid->setGeometry(x, v.BtnLoginVetrina()->y(), lato, lato);
    v.BtnLoginVetrina()->hide();
    MostraIconeRicercaGrid();
    esciVetrina_ = v.BtnEsciVetrina()->geometry();
    v.BtnEsciVetrina()->setGeometry(esciVetrina_.right() + 1 - esciVetrina_.height(), esciVetrina_.y(),
                                  esciVetrina_.height(), esciVetrina_.height());
    v.BtnEsciVetrina()->setText(QStringLiteral("X"));
    // The title keeps clear of the pictures on its left and of the square exit button.
    QLabel* titoloTesto = shellRoom_.TestoInsegnaVetrina();
    titoloTesto->setContentsMargins(std::max(0, w.ImageCercaNomeArt->geometry().right() + 1 - titoloTesto->x()), 0,
                                    std::max(0, titoloTesto->geometry().right() + 1 - v.BtnEsciVetrina()->x()), 0);
    titoloTesto->setText(QStringLiteral("Ordine cliente"));

    layers_.Open(ScreenLayer::Grid);
    ricercaNomeDaGriglia_ = false;
    TipoElencoGriglia = -1;
    OrdineElencoGriglia = -1;
}

void CartGrid::createCells()
{
    const int larghezza = shellRoom_.TestoInsegnaVetrina()->width();
    std::array<int, 8> x{};
    int somma = 0;
    for (std::size_t c = 0; c < kQuote.size(); ++c) {
        somma += kQuote[c];
        x[c + 1] = larghezza * somma / 140;
    }
    celle_.resize(kRighe);
    unseen_.assign(kRighe, Unseen{});
    for (int r = 1; r <= kRighe; ++r) {
        for (int c = 1; c <= 7; ++c) {
            // Numbers and headings show whole; codes and descriptions as much as fits.
            const bool testo = r > 1 && (c == kColCode || c == kColDescription);
            auto* e = new GridCell(w_.PanelGridZudeze, testo ? GridCell::Content::Text : GridCell::Content::Whole);
            e->setObjectName(QStringLiteral("EditGridZudeze%1").arg(tag(r, c)));
            e->setProperty("tag", tag(r, c));
            e->setGeometry(x[c - 1], 0, x[c] - x[c - 1], kAltezzaCella);
            e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (r == 1) {
                e->setText(QString::fromLatin1(kIntestazioni[c - 1]));
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
                e->show();
            } else {
                if (c == kColNumber) {
                    e->setText(QString::fromStdString(FormattaNumero(r - 1, 2, 0)));
                    e->setReadOnly(true);
                    e->setFocusPolicy(Qt::NoFocus);
                }
                if (numeric(c))
                    e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
                e->installEventFilter(this);
                e->hide();
            }
            celle_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = e;
        }
    }
}

void CartGrid::destroyCells()
{
    for (auto& riga : celle_) {
        // A cell may be in the middle of its own event: it goes once that
        // is over, and out of the window at once.
        for (QLineEdit* e : riga) {
            e->removeEventFilter(this);
            e->hide();
            e->setParent(nullptr);
            e->deleteLater();
        }
    }
    celle_.clear();
    unseen_.clear();
}

std::vector<GridRow> CartGrid::gridLines() const
{
    std::vector<GridRow> r(kRigheGriglia);
    for (int i = 0; i < kRigheGriglia; ++i) {
        const int riga = i + 2;
        GridRow& g = r[static_cast<std::size_t>(i)];
        g.codice = PerHost(cell(riga, kColCode)->text());
        g.descrizione = PerHost(cell(riga, kColDescription)->text());
        g.quantita = PerHost(cell(riga, kColQuantity)->text());
        g.prezzo = PerHost(cell(riga, kColPrice)->text());
        g.sconto = PerHost(cell(riga, kColDiscount)->text());
        g.totale = PerHost(cell(riga, kColTotal)->text());
        const Unseen& n = unseen_[static_cast<std::size_t>(riga - 1)];
        g.discount2 = n.discount2;
        g.discount3 = n.discount3;
        g.iva = n.vat;
    }
    return r;
}

void CartGrid::writeLines(const std::vector<GridRow>& r)
{
    for (int i = 0; i < kRigheGriglia && i < static_cast<int>(r.size()); ++i) {
        const int riga = i + 2;
        const GridRow& g = r[static_cast<std::size_t>(i)];
        const std::pair<int, const std::string*> celle[] = {
            {kColCode, &g.codice}, {kColDescription, &g.descrizione}, {kColQuantity, &g.quantita},
            {kColPrice, &g.prezzo}, {kColDiscount, &g.sconto},          {kColTotal, &g.totale}};
        for (const auto& [colonna, testo] : celle)
            cell(riga, colonna)->setText(DaHost(*testo));
        unseen_[static_cast<std::size_t>(riga - 1)] = {g.discount2, g.discount3, g.iva};
    }
}

void CartGrid::GridZudeze_Display()
{
    for (int r = 2; r <= static_cast<int>(celle_.size()); ++r) {
        const int numero = r - 1;
        const int k = numero - PrimaRigaGriglia;
        const bool visibile = k >= 0 && k < kRigheVisibili;
        for (QLineEdit* e : celle_[static_cast<std::size_t>(r - 1)]) {
            if (visibile)
                e->move(e->x(), kAltezzaCella * k + kAltezzaCella);
            e->setVisible(visibile);
        }
    }
}

void CartGrid::GridZudeze_Calcola()
{
    if (celle_.empty())
        return;
    std::vector<GridRow> r = gridLines();
    const GridTotals t = ::GridZudeze_Calcola(r);
    for (int i = 0; i < kRigheGriglia; ++i)
        cell(i + 2, kColTotal)->setText(DaHost(r[static_cast<std::size_t>(i)].totale));
    w_.EditImpGrid->setText(DaHost(t.imponibile));
    w_.EditIVAGrid->setText(DaHost(t.iva));
    w_.EditTotGrid->setText(DaHost(t.totale));
}

void CartGrid::BtnGridUPClick()
{
    if (PrimaRigaGriglia > 1) {
        --PrimaRigaGriglia;
        GridZudeze_Display();
    }
}

void CartGrid::BtnGridDNClick()
{
    ++PrimaRigaGriglia;
    GridZudeze_Display();
}

bool CartGrid::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* e = qobject_cast<QLineEdit*>(oggetto);
    if (!e || !GrigliaAperta())
        return false;
    if (evento->type() == QEvent::FocusIn) {
        EditGridZudezeEnter(e);
    } else if (evento->type() == QEvent::FocusOut) {
        // Only the cell entered is left: one that had the focus while the
        // last cell's exit was still running (a message box over it) was
        // never entered and has nothing to end.
        if (inCell_ && e == cell(CellaEntrata.riga, CellaEntrata.colonna)) {
            inCell_ = false;
            uscitaInSospeso_ = CellaEntrata;
            QTimer::singleShot(0, this, [this] { leavePendingCell(); });
        }
    }
    return false;
}

void CartGrid::EditGridZudezeEnter(QLineEdit* e)
{
    // A tap that moves from cell to cell ends the last one first.
    leavePendingCell();
    const int t = e->property("tag").toInt();
    CellaEntrata = {t / 100, t % 100, PerHost(e->text())};
    inCell_ = true;
}

void CartGrid::leavePendingCell()
{
    if (!uscitaInSospeso_)
        return;
    const Cell uscita = *uscitaInSospeso_;
    uscitaInSospeso_.reset();
    if (GrigliaAperta())
        EditGridZudezeExit(uscita);
}

void CartGrid::EditGridZudezeExit(const Cell& uscita)
{
    QLineEdit* e = cell(uscita.riga, uscita.colonna);
    if (!e || uscita.riga < 2)
        return;
    const std::string testo = PerHost(e->text());
    const bool cambiato = testo != uscita.testo;
    if (numeric(uscita.colonna)) {
        if (!TestoVuoto(testo) && !ValidNumericCell(uscita.colonna, testo)) {
            tell(InvalidDataMessage(uscita.riga - 1, uscita.colonna));
            e->clear();
        } else if (!cambiato) {
            return;
        }
        // A discount typed anew is the whole discount: the line's second and
        // third went with the one it replaces.
        if (uscita.colonna == kColDiscount && cambiato) {
            Unseen& n = unseen_[static_cast<std::size_t>(uscita.riga - 1)];
            n.discount2.clear();
            n.discount3.clear();
        }
        GridZudeze_Calcola();
        return;
    }
    if (uscita.colonna != kColCode || !cambiato)
        return;
    if (TestoVuoto(testo)) {
        if (uscita.riga == kRighe) {
            e->clear();
            return;
        }
        std::vector<GridRow> r = gridLines();
        DeleteGridRow(r, static_cast<std::size_t>(uscita.riga - 2));
        writeLines(r);
        GridZudeze_Calcola();
        return;
    }
    if (const std::optional<std::size_t> holder =
            RowWithCode(gridLines(), testo, static_cast<std::size_t>(uscita.riga - 2))) {
        e->clear();
        toRowWithCode(*holder);
        return;
    }
    Cerca_Articolo_Griglia(uscita.riga, testo);
}

void CartGrid::tell(const std::string& testo)
{
    if (programEnding_)
        pannelli_.ScriviLog(QStringLiteral("Cart grid, at the program's end: ") + DaHost(testo));
    else
        pannelli_.MostraMessaggio(DaHost(testo));
}

void CartGrid::toRowWithCode(std::size_t holder)
{
    const int number = static_cast<int>(holder) + 1;  // as column 1 shows it
    // The rows move as little as brings this one into view.
    if (number < PrimaRigaGriglia)
        PrimaRigaGriglia = number;
    else if (number >= PrimaRigaGriglia + kRigheVisibili)
        PrimaRigaGriglia = number - kRigheVisibili + 1;
    GridZudeze_Display();
    tell(AlreadyInGridMessage(number));
    // Once the message is answered, and not at once: this may run inside the
    // entry into the cell the user tapped, which would then count as the
    // cell entered. The window is asked back from the closed message box,
    // which not every platform gives back by itself.
    QTimer::singleShot(0, this, [this, number] {
        if (QLineEdit* e = cell(number + 1, kColQuantity); e && GrigliaAperta()) {
            e->setFocus(Qt::OtherFocusReason);
            e->activateWindow();
        }
    });
}

void CartGrid::Cerca_Articolo_Griglia(int riga, const std::string& codice)
{
    const std::optional<ListRow> article = elenchi_.ArticleOfCode(codice);
    if (!article) {
        tell("Articolo non riconosciuto");
        cell(riga, kColCode)->clear();
        return;
    }
    cell(riga, kColDescription)->setText(DaHost(article->descrizione1));
    cell(riga, kColPrice)->setText(DaHost(article->prezzo));
    cell(riga, kColDiscount)->setText(DaHost(article->sconti[0]));
    // The article's VAT comes with it, as with an article picked from a
    // list, so that the totals count it; of the list's discounts only the
    // first is taken.
    unseen_[static_cast<std::size_t>(riga - 1)] = {"", "", article->iva};
    GridZudeze_Calcola();
}

bool CartGrid::Griglia_Carrello_Ok()
{
    const std::vector<std::string> messaggi = InvalidCells(gridLines());
    for (const std::string& m : messaggi)
        tell(m);
    return messaggi.empty();
}

void CartGrid::LeaveTheGrid()
{
    leavePendingCell();
    if (!GrigliaAperta() || SearchOpen() || !Griglia_Carrello_Ok())
        return;
    Termina_Gestione_Carrello_Avanzata();
}

void CartGrid::SaveOnProgramEnd()
{
    if (!GrigliaAperta())
        return;
    programEnding_ = true;
    if (inCell_) {
        inCell_ = false;
        uscitaInSospeso_ = CellaEntrata;
    }
    leavePendingCell();
    if (!Griglia_Carrello_Ok() || !saveCart())
        pannelli_.ScriviLog(QStringLiteral("Cart grid not saved at the program's end: the cart is left as it was"));
    // Nothing more is done in the grid, whatever events the ending window still sends.
    layers_.Close(ScreenLayer::Grid);
}

bool CartGrid::saveCart()
{
    const std::vector<GridRow> r = gridLines();
    // A grid left without a line discards the cart; when the cart is an
    // order whose sending never finished, the user says what becomes of it
    // (nobody can while the program ends: the cart then stays).
    const bool multiOrder = vetrina_.flag.Active(11);
    if (LinesToSave(FileLines(cart_.Files().articoli), r).empty() && cart_.Exists() &&
        ordini_.UnsentOrderOwner(multiOrder))
        return !programEnding_ && DiscardCart(ordini_, multiOrder, pannelli_);
    try {
        Salva_Dati_Griglia_Carrello(cart_, r);
    } catch (const CartWriteError& e) {
        // The cart on file is still the old one: the edits stay on screen.
        tell("Errore di scrittura " + e.Nome());
        return false;
    }
    return true;
}

void CartGrid::Termina_Gestione_Carrello_Avanzata()
{
    if (!saveCart())
        return;
    layers_.Close(ScreenLayer::Grid);
    w_.PanelGridZudeze->hide();
    destroyCells();
    NascondiIconeRicercaGrid();
    ShowcaseRoom& v = showcaseRoom_;
    v.BtnLoginVetrina()->show();
    v.BtnEsciVetrina()->setText(QStringLiteral("Esci"));
    v.BtnEsciVetrina()->setGeometry(esciVetrina_);
    shellRoom_.TestoInsegnaVetrina()->setContentsMargins(0, 0, 0, 0);
    shellRoom_.TestoInsegnaVetrina()->setText(QStringLiteral("Razide3000Doredar"));
    TipoElencoGriglia = -1;
    OrdineElencoGriglia = -1;
    vetrina_.TipoRicerca = 0;
}

void CartGrid::NascondiIconeRicercaGrid()
{
    for (PictureBox* immagine : {w_.ImageCercaGrid, w_.ImagePreferitiGrid, w_.ImageCercaNomeArt})
        immagine->hide();
}

void CartGrid::MostraIconeRicercaGrid()
{
    for (PictureBox* immagine : {w_.ImageCercaGrid, w_.ImagePreferitiGrid, w_.ImageCercaNomeArt})
        immagine->show();
}

void CartGrid::ImageCercaGridClick()
{
    searchList(false);
}

void CartGrid::ImagePreferitiGridClick()
{
    searchList(true);
}

void CartGrid::searchList(bool soloNetti)
{
    leavePendingCell();
    if (!GrigliaAperta() || SearchOpen())
        return;
    NascondiIconeRicercaGrid();
    const int ordine = CellaEntrata.colonna == kColCode ? 1 : 2;
    const int tipo = soloNetti ? 2 : 1;
    layers_.Open(ScreenLayer::GridSearch);
    w_.PanelGridZudeze->hide();
    vetrina_.TipoRicerca = ordine;
    if (TipoElencoGriglia != tipo || OrdineElencoGriglia != ordine) {
        pannelli_.MostraAttesa(QStringLiteral("Prego attendere"));
        if (soloNetti)
            w_.ImgClessidraGrid->show();
        TipoElencoGriglia = tipo;
        OrdineElencoGriglia = ordine;
        elenchi_.ListForGrid(soloNetti);
        w_.ImgClessidraGrid->hide();
        pannelli_.NascondiAttesa();
    }
    elenchi_.ShowGridList();
}

void CartGrid::ImageCercaNomeArtClick()
{
    leavePendingCell();
    if (!GrigliaAperta() || SearchOpen())
        return;
    NascondiIconeRicercaGrid();
    host_.CodiceScelto.assign(1, '*');  // not = "*": GCC 12 warns wrongly of an overlap
    vetrina_.TipoRicerca = 2;
    ricercaNomeDaGriglia_ = true;
    layers_.Open(ScreenLayer::GridSearch);
    w_.PanelGridZudeze->hide();
    host_.ModalitaSessione = SessionMode::Showcase;
    TipoElencoGriglia = 1;
    OrdineElencoGriglia = 2;
    elenchi_.ElencoArticoli(1, "", "");
    if (vetrina_.ModoElenco == 0) {
        // No customer chosen: the search did not open.
        backToGrid(true);
        return;
    }
    vetrina_.RicercaArticoliAttiva = true;
    terminal_.BtnLogout()->hide();
}

void CartGrid::ListView1ItemClick(int riga)
{
    const HostListModel* modello = hostListModel(terminal_.ListView1());
    if (riga < 0 || riga >= modello->size())
        return;
    const HostListItem& voce = modello->item(riga);
    const std::string dettaglio = PerHost(voce.detail);
    const std::string codice = dettaglio.substr(0, dettaglio.find(' '));
    if (TestoVuoto(codice))
        return;
    const std::string description = PerHost(voce.text);
    // The grid first, so that what the article's placing tells and where it
    // takes the cursor are seen on the grid.
    backToGrid(ricercaNomeDaGriglia_);
    MettiArticoloInCarrelloAvanzato(codice, description);
}

void CartGrid::CloseSearch()
{
    if (SearchOpen())
        backToGrid(ricercaNomeDaGriglia_);
}

void CartGrid::backToGrid(bool dopoRicercaNome)
{
    elenchi_.TornaAllaVetrina();
    if (dopoRicercaNome) {
        TipoElencoGriglia = -1;
        OrdineElencoGriglia = -1;
    }
    terminal_.ListView1()->hide();
    terminal_.PanelCercaCliente()->hide();
    w_.PanelGridZudeze->show();
    w_.PanelGridZudeze->raise();
    layers_.Close(ScreenLayer::GridSearch);
    ricercaNomeDaGriglia_ = false;
    MostraIconeRicercaGrid();
}

void CartGrid::MettiArticoloInCarrelloAvanzato(const std::string& codart, const std::string& desart)
{
    if (const std::optional<std::size_t> holder = RowWithCode(gridLines(), codart)) {
        toRowWithCode(*holder);
        return;
    }
    int libera = 0;
    for (int r = 2; r <= kRighe && libera == 0; ++r) {
        if (TestoVuoto(PerHost(cell(r, kColCode)->text())) &&
            TestoVuoto(PerHost(cell(r, kColDescription)->text())))
            libera = r;
    }
    if (libera == 0)
        return;
    const std::optional<ListRow> article = vetrina_.LastList.Row(codart);
    if (!article)
        tell("Codice inaspettatamente non trovato");
    cell(libera, kColCode)->setText(DaHost(codart));
    cell(libera, kColDescription)->setText(DaHost(desart));
    // A new article: of the list's discounts only the first is taken.
    Unseen& n = unseen_[static_cast<std::size_t>(libera - 1)];
    n.discount2.clear();
    n.discount3.clear();
    if (article) {
        cell(libera, kColPrice)->setText(DaHost(article->prezzo));
        cell(libera, kColDiscount)->setText(DaHost(article->sconti[0]));
        n.vat = article->iva;
    }
}
