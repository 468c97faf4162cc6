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
#include "ui/app/widgets.h"
#include "ui/catalogue/article_list.h"
#include "ui/catalogue/discard_cart.h"
#include "ui/catalogue/showcase.h"
#include "ui/catalogue/showcase_widgets.h"
#include "ui/orders/order_widgets.h"
#include "ui/screen/host_list_view.h"
#include "ui/screen/screen_widgets.h"

namespace {

constexpr int kRighe = kRigheGriglia + 1;  // the heading and the article rows
constexpr int kRigheVisibili = 18;
constexpr int kAltezzaCella = 17;
constexpr int kYPulsanti = 343;
// Each column's share of the title's width, in 140ths, and its heading.
constexpr std::array<int, 7> kQuote = {8, 16, 72, 8, 12, 8, 16};
const char* const kIntestazioni[7] = {"Nr.", "Codice", "Descrizione", "Qt.", "Prezzo", "%Sc", "Totale"};

bool numerica(int colonna)
{
    return colonna == kColQuantita || colonna == kColPrezzo || colonna == kColSconto;
}

// A cell the user is not in shows what matters of a text too long for it,
// as a sheet does: the start of a word, the end of a number or total.
void MostraParteUtile(QLineEdit* e)
{
    const int tag = e->property("tag").toInt();
    const int colonna = tag % 100;
    const bool cifre = tag >= 200 && (numerica(colonna) || colonna == kColTotale);
    e->setCursorPosition(cifre ? static_cast<int>(e->text().size()) : 0);
}

}  // namespace

void GrigliaCarrello::InizVar_Gest_Carrello_Avanzata()
{
    distruggiCelle();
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

QLineEdit* GrigliaCarrello::cella(int riga, int colonna) const
{
    if (riga < 1 || riga > static_cast<int>(celle_.size()) || colonna < 1 || colonna > 7)
        return nullptr;
    return celle_[static_cast<std::size_t>(riga - 1)][static_cast<std::size_t>(colonna - 1)];
}

void GrigliaCarrello::Gestione_Carrello_Avanzata()
{
    OrderWidgets& w = w_;
    QWidget* titolo = frame_.InsegnaVetrina;
    w.PanelGridZudeze->setGeometry(0, titolo->height(), titolo->width(),
                                   frame_.Panel1->height() - titolo->height());
    // Over the showcase page and its notices; lists and messages raise themselves above it.
    w.PanelGridZudeze->raise();
    w.PanelGridZudeze->show();

    distruggiCelle();
    const std::vector<RigaGriglia> dalCarrello = RigheDaCarrello(cart_.Files().articoli);
    creaCelle();
    scriviRighe(dalCarrello);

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
    ShowcaseWidgets& v = vetrinaW_;
    const int lato = v.BtnLoginVetrina->height();
    int x = v.BtnLoginVetrina->x();
    for (PictureBox* immagine : {w.ImageCercaGrid, w.ImagePreferitiGrid, w.ImageCercaNomeArt}) {
        immagine->setParent(titolo);
        immagine->setGeometry(x, v.BtnLoginVetrina->y(), lato, lato);
        x += lato + 10;
    }
    w.ImgClessidraGrid->setParent(titolo);
    w.ImgClessidraGrid->setGeometry(x, v.BtnLoginVetrina->y(), lato, lato);
    v.BtnLoginVetrina->hide();
    MostraIconeRicercaGrid();
    esciVetrina_ = v.BtnEsciVetrina->geometry();
    v.BtnEsciVetrina->setGeometry(esciVetrina_.right() + 1 - esciVetrina_.height(), esciVetrina_.y(),
                                  esciVetrina_.height(), esciVetrina_.height());
    v.BtnEsciVetrina->setText(QStringLiteral("X"));
    // The title keeps clear of the pictures on its left and of the square exit button.
    QLabel* titoloTesto = frame_.TestoInsegnaVetrina;
    titoloTesto->setContentsMargins(std::max(0, w.ImageCercaNomeArt->geometry().right() + 1 - titoloTesto->x()), 0,
                                    std::max(0, titoloTesto->geometry().right() + 1 - v.BtnEsciVetrina->x()), 0);
    titoloTesto->setText(QStringLiteral("Ordine cliente"));

    layers_.Open(ScreenLayer::Grid);
    ricercaNomeDaGriglia_ = false;
    TipoElencoGriglia = -1;
    OrdineElencoGriglia = -1;
}

void GrigliaCarrello::creaCelle()
{
    const int larghezza = frame_.TestoInsegnaVetrina->width();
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
            auto* e = new QLineEdit(w_.PanelGridZudeze);
            e->setObjectName(QStringLiteral("EditGridZudeze%1").arg(tag(r, c)));
            e->setProperty("tag", tag(r, c));
            e->setGeometry(x[c - 1], 0, x[c] - x[c - 1], kAltezzaCella);
            e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            connect(e, &QLineEdit::textChanged, e, [e] {
                if (!e->hasFocus())
                    MostraParteUtile(e);
            });
            if (r == 1) {
                e->setText(QString::fromLatin1(kIntestazioni[c - 1]));
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
                e->show();
            } else {
                if (c == kColNumero) {
                    e->setText(QString::fromStdString(FormattaNumero(r - 1, 2, 0)));
                    e->setReadOnly(true);
                    e->setFocusPolicy(Qt::NoFocus);
                }
                if (numerica(c))
                    e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
                e->installEventFilter(this);
                e->hide();
            }
            celle_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = e;
        }
    }
}

void GrigliaCarrello::distruggiCelle()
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

std::vector<RigaGriglia> GrigliaCarrello::righe() const
{
    std::vector<RigaGriglia> r(kRigheGriglia);
    for (int i = 0; i < kRigheGriglia; ++i) {
        const int riga = i + 2;
        RigaGriglia& g = r[static_cast<std::size_t>(i)];
        g.codice = PerHost(cella(riga, kColCodice)->text());
        g.descrizione = PerHost(cella(riga, kColDescrizione)->text());
        g.quantita = PerHost(cella(riga, kColQuantita)->text());
        g.prezzo = PerHost(cella(riga, kColPrezzo)->text());
        g.sconto = PerHost(cella(riga, kColSconto)->text());
        g.totale = PerHost(cella(riga, kColTotale)->text());
        const Unseen& n = unseen_[static_cast<std::size_t>(riga - 1)];
        g.discount2 = n.discount2;
        g.discount3 = n.discount3;
        g.iva = n.vat;
    }
    return r;
}

void GrigliaCarrello::scriviRighe(const std::vector<RigaGriglia>& r)
{
    for (int i = 0; i < kRigheGriglia && i < static_cast<int>(r.size()); ++i) {
        const int riga = i + 2;
        const RigaGriglia& g = r[static_cast<std::size_t>(i)];
        const std::pair<int, const std::string*> celle[] = {
            {kColCodice, &g.codice}, {kColDescrizione, &g.descrizione}, {kColQuantita, &g.quantita},
            {kColPrezzo, &g.prezzo}, {kColSconto, &g.sconto},          {kColTotale, &g.totale}};
        for (const auto& [colonna, testo] : celle) {
            QLineEdit* e = cella(riga, colonna);
            e->setText(DaHost(*testo));
            e->setCursorPosition(0);
        }
        unseen_[static_cast<std::size_t>(riga - 1)] = {g.discount2, g.discount3, g.iva};
    }
}

void GrigliaCarrello::GridZudeze_Display()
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

void GrigliaCarrello::GridZudeze_Calcola()
{
    if (celle_.empty())
        return;
    std::vector<RigaGriglia> r = righe();
    const TotaliGriglia t = ::GridZudeze_Calcola(r);
    for (int i = 0; i < kRigheGriglia; ++i)
        cella(i + 2, kColTotale)->setText(DaHost(r[static_cast<std::size_t>(i)].totale));
    w_.EditImpGrid->setText(DaHost(t.imponibile));
    w_.EditIVAGrid->setText(DaHost(t.iva));
    w_.EditTotGrid->setText(DaHost(t.totale));
}

void GrigliaCarrello::BtnGridUPClick()
{
    if (PrimaRigaGriglia > 1) {
        --PrimaRigaGriglia;
        GridZudeze_Display();
    }
}

void GrigliaCarrello::BtnGridDNClick()
{
    ++PrimaRigaGriglia;
    GridZudeze_Display();
}

bool GrigliaCarrello::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* e = qobject_cast<QLineEdit*>(oggetto);
    if (!e || !GrigliaAperta())
        return false;
    if (evento->type() == QEvent::FocusIn) {
        EditGridZudezeEnter(e);
    } else if (evento->type() == QEvent::FocusOut) {
        MostraParteUtile(e);
        // Only the cell entered is left: one that had the focus while the
        // last cell's exit was still running (a message box over it) was
        // never entered and has nothing to end.
        if (inCell_ && e == cella(CellaEntrata.riga, CellaEntrata.colonna)) {
            inCell_ = false;
            uscitaInSospeso_ = CellaEntrata;
            QTimer::singleShot(0, this, [this] { esciCellaInSospeso(); });
        }
    }
    return false;
}

void GrigliaCarrello::EditGridZudezeEnter(QLineEdit* e)
{
    // A tap that moves from cell to cell ends the last one first.
    esciCellaInSospeso();
    const int t = e->property("tag").toInt();
    CellaEntrata = {t / 100, t % 100, PerHost(e->text())};
    inCell_ = true;
}

void GrigliaCarrello::esciCellaInSospeso()
{
    if (!uscitaInSospeso_)
        return;
    const Cella uscita = *uscitaInSospeso_;
    uscitaInSospeso_.reset();
    if (GrigliaAperta())
        EditGridZudezeExit(uscita);
}

void GrigliaCarrello::EditGridZudezeExit(const Cella& uscita)
{
    QLineEdit* e = cella(uscita.riga, uscita.colonna);
    if (!e || uscita.riga < 2)
        return;
    const std::string testo = PerHost(e->text());
    const bool cambiato = testo != uscita.testo;
    if (numerica(uscita.colonna)) {
        if (!TestoVuoto(testo) && !CellaNumericaValida(uscita.colonna, testo)) {
            tell(MessaggioDatoNonValido(uscita.riga - 1, uscita.colonna));
            e->clear();
        } else if (!cambiato) {
            return;
        }
        // A discount typed anew is the whole discount: the line's second and
        // third went with the one it replaces.
        if (uscita.colonna == kColSconto && cambiato) {
            Unseen& n = unseen_[static_cast<std::size_t>(uscita.riga - 1)];
            n.discount2.clear();
            n.discount3.clear();
        }
        GridZudeze_Calcola();
        return;
    }
    if (uscita.colonna != kColCodice || !cambiato)
        return;
    if (TestoVuoto(testo)) {
        if (uscita.riga == kRighe) {
            e->clear();
            return;
        }
        std::vector<RigaGriglia> r = righe();
        EliminaRigaGriglia(r, static_cast<std::size_t>(uscita.riga - 2));
        scriviRighe(r);
        GridZudeze_Calcola();
        return;
    }
    if (const std::optional<std::size_t> holder =
            RowWithCode(righe(), testo, static_cast<std::size_t>(uscita.riga - 2))) {
        e->clear();
        toRowWithCode(*holder);
        return;
    }
    Cerca_Articolo_Griglia(uscita.riga, testo);
}

void GrigliaCarrello::tell(const std::string& testo)
{
    if (programEnding_)
        pannelli_.ScriviLog(QStringLiteral("Cart grid, at the program's end: ") + DaHost(testo));
    else
        pannelli_.MostraMessaggio(DaHost(testo));
}

void GrigliaCarrello::toRowWithCode(std::size_t holder)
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
        if (QLineEdit* e = cella(number + 1, kColQuantita); e && GrigliaAperta()) {
            e->setFocus(Qt::OtherFocusReason);
            e->activateWindow();
        }
    });
}

void GrigliaCarrello::Cerca_Articolo_Griglia(int riga, const std::string& codice)
{
    const std::optional<RigaElenco> articolo = elenchi_.ArticoloDelCodice(codice);
    if (!articolo) {
        tell("Articolo non riconosciuto");
        cella(riga, kColCodice)->clear();
        return;
    }
    cella(riga, kColDescrizione)->setText(DaHost(articolo->descrizione1));
    cella(riga, kColPrezzo)->setText(DaHost(articolo->prezzo));
    cella(riga, kColSconto)->setText(DaHost(articolo->sconti[0]));
    for (int c : {kColDescrizione, kColPrezzo, kColSconto})
        cella(riga, c)->setCursorPosition(0);
    // The article's VAT comes with it, as with an article picked from a
    // list, so that the totals count it; of the list's discounts only the
    // first is taken.
    unseen_[static_cast<std::size_t>(riga - 1)] = {"", "", articolo->iva};
    GridZudeze_Calcola();
}

bool GrigliaCarrello::Griglia_Carrello_Ok()
{
    const std::vector<std::string> messaggi = CelleNonValide(righe());
    for (const std::string& m : messaggi)
        tell(m);
    return messaggi.empty();
}

void GrigliaCarrello::EsciDallaGriglia()
{
    esciCellaInSospeso();
    if (!GrigliaAperta() || RicercaAperta() || !Griglia_Carrello_Ok())
        return;
    Termina_Gestione_Carrello_Avanzata();
}

void GrigliaCarrello::SaveOnProgramEnd()
{
    if (!GrigliaAperta())
        return;
    programEnding_ = true;
    if (inCell_) {
        inCell_ = false;
        uscitaInSospeso_ = CellaEntrata;
    }
    esciCellaInSospeso();
    if (!Griglia_Carrello_Ok() || !saveCart())
        pannelli_.ScriviLog(QStringLiteral("Cart grid not saved at the program's end: the cart is left as it was"));
    // Nothing more is done in the grid, whatever events the ending window still sends.
    layers_.Close(ScreenLayer::Grid);
}

bool GrigliaCarrello::saveCart()
{
    const std::vector<RigaGriglia> r = righe();
    // A grid left without a line discards the cart; when the cart is an
    // order whose sending never finished, the user says what becomes of it
    // (nobody can while the program ends: the cart then stays).
    const bool multiOrdine = vetrina_.flag.Attivo(11);
    if (RigheDaSalvare(RigheDelFile(cart_.Files().articoli), r).empty() && cart_.Exists() &&
        ordini_.UnsentOrderOwner(multiOrdine))
        return !programEnding_ && DiscardCart(ordini_, multiOrdine, pannelli_);
    try {
        Salva_Dati_Griglia_Carrello(cart_, r);
    } catch (const ErroreScrittura& e) {
        // The cart on file is still the old one: the edits stay on screen.
        tell("Errore di scrittura " + e.Nome());
        return false;
    }
    return true;
}

void GrigliaCarrello::Termina_Gestione_Carrello_Avanzata()
{
    if (!saveCart())
        return;
    layers_.Close(ScreenLayer::Grid);
    w_.PanelGridZudeze->hide();
    distruggiCelle();
    NascondiIconeRicercaGrid();
    ShowcaseWidgets& v = vetrinaW_;
    v.BtnLoginVetrina->show();
    v.BtnEsciVetrina->setText(QStringLiteral("Esci"));
    v.BtnEsciVetrina->setGeometry(esciVetrina_);
    frame_.TestoInsegnaVetrina->setContentsMargins(0, 0, 0, 0);
    frame_.TestoInsegnaVetrina->setText(QStringLiteral("Razide3000Doredar"));
    TipoElencoGriglia = -1;
    OrdineElencoGriglia = -1;
    vetrina_.TipoRicerca = 0;
}

void GrigliaCarrello::NascondiIconeRicercaGrid()
{
    for (PictureBox* immagine : {w_.ImageCercaGrid, w_.ImagePreferitiGrid, w_.ImageCercaNomeArt})
        immagine->hide();
}

void GrigliaCarrello::MostraIconeRicercaGrid()
{
    for (PictureBox* immagine : {w_.ImageCercaGrid, w_.ImagePreferitiGrid, w_.ImageCercaNomeArt})
        immagine->show();
}

void GrigliaCarrello::ImageCercaGridClick()
{
    cercaElenco(false);
}

void GrigliaCarrello::ImagePreferitiGridClick()
{
    cercaElenco(true);
}

void GrigliaCarrello::cercaElenco(bool soloNetti)
{
    esciCellaInSospeso();
    if (!GrigliaAperta() || RicercaAperta())
        return;
    NascondiIconeRicercaGrid();
    const int ordine = CellaEntrata.colonna == kColCodice ? 1 : 2;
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
        elenchi_.ElencoPerGriglia(soloNetti);
        w_.ImgClessidraGrid->hide();
        pannelli_.NascondiAttesa();
    }
    elenchi_.MostraElencoGriglia();
}

void GrigliaCarrello::ImageCercaNomeArtClick()
{
    esciCellaInSospeso();
    if (!GrigliaAperta() || RicercaAperta())
        return;
    NascondiIconeRicercaGrid();
    host_.CodiceScelto.assign(1, '*');  // not = "*": GCC 12 warns wrongly of an overlap
    vetrina_.TipoRicerca = 2;
    ricercaNomeDaGriglia_ = true;
    layers_.Open(ScreenLayer::GridSearch);
    w_.PanelGridZudeze->hide();
    host_.ModalitaSessione = ModoSessione::Vetrina;
    TipoElencoGriglia = 1;
    OrdineElencoGriglia = 2;
    elenchi_.ElencoArticoli(1, "", "");
    if (vetrina_.ModoElenco == 0) {
        // No customer chosen: the search did not open.
        tornaAllaGriglia(true);
        return;
    }
    vetrina_.RicercaArticoliAttiva = true;
    terminale_.BtnLogout->hide();
}

void GrigliaCarrello::ListView1ItemClick(int riga)
{
    const HostListModel* modello = hostListModel(terminale_.ListView1);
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
    tornaAllaGriglia(ricercaNomeDaGriglia_);
    MettiArticoloInCarrelloAvanzato(codice, description);
}

void GrigliaCarrello::ChiudiRicerca()
{
    if (RicercaAperta())
        tornaAllaGriglia(ricercaNomeDaGriglia_);
}

void GrigliaCarrello::tornaAllaGriglia(bool dopoRicercaNome)
{
    elenchi_.TornaAllaVetrina();
    if (dopoRicercaNome) {
        TipoElencoGriglia = -1;
        OrdineElencoGriglia = -1;
    }
    terminale_.ListView1->hide();
    terminale_.PanelCercaCliente->hide();
    w_.PanelGridZudeze->show();
    w_.PanelGridZudeze->raise();
    layers_.Close(ScreenLayer::GridSearch);
    ricercaNomeDaGriglia_ = false;
    MostraIconeRicercaGrid();
}

void GrigliaCarrello::MettiArticoloInCarrelloAvanzato(const std::string& codart, const std::string& desart)
{
    if (const std::optional<std::size_t> holder = RowWithCode(righe(), codart)) {
        toRowWithCode(*holder);
        return;
    }
    int libera = 0;
    for (int r = 2; r <= kRighe && libera == 0; ++r) {
        if (TestoVuoto(PerHost(cella(r, kColCodice)->text())) &&
            TestoVuoto(PerHost(cella(r, kColDescrizione)->text())))
            libera = r;
    }
    if (libera == 0)
        return;
    const std::optional<RigaElenco> articolo =
        LeggiRigaTmpgrid(vista_.PercorsoLocale("vetrina/tmpgrid.txt"), codart);
    if (!articolo)
        tell("Codice inaspettatamente non trovato");
    cella(libera, kColCodice)->setText(DaHost(codart));
    cella(libera, kColDescrizione)->setText(DaHost(desart));
    // A new article: of the list's discounts only the first is taken.
    Unseen& n = unseen_[static_cast<std::size_t>(libera - 1)];
    n.discount2.clear();
    n.discount3.clear();
    if (articolo) {
        cella(libera, kColPrezzo)->setText(DaHost(articolo->prezzo));
        cella(libera, kColSconto)->setText(DaHost(articolo->sconti[0]));
        n.vat = articolo->iva;
    }
    for (int c : {kColCodice, kColDescrizione})
        cella(libera, c)->setCursorPosition(0);
}
