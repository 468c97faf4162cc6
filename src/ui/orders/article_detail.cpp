/*
 * Builds and runs the article detail panel. ApriDettaglioArticolo clears it, places labels, fields
 * and buttons on host character cells, and fills them from the chosen article, the last list's row
 * and the cart. It then loads colours and notes through ArticleColours and the cart, computes the
 * derived fields and opens the Detail layer. CalcolaDettaglio turns price, discounts and quantity
 * into the four result fields. BtnConfermaDettaglioClick validates with allowedValues and writes
 * the article, colours and notes into the cart, while ButtonDettaglio2Click removes the article or
 * discards the whole cart. CloseLayer is the back key's path: it closes whichever of the colour
 * input, notes, colour list or detail layers is on top.
 */
#include "ui/orders/article_detail.h"
#include "ui/app/screen_layers.h"

#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <optional>

#include "catalogue/catalogue_files.h"
#include "catalogue/catalogue_records.h"
#include "catalogue/prices.h"
#include "catalogue/records.h"
#include "core/text_helpers.h"
#include "orders/cart.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/shell_room.h"
#include "ui/catalogue/showcase.h"
#include "ui/catalogue/discard_cart.h"
#include "ui/catalogue/showcase_browse.h"
#include "ui/orders/article_colours.h"
#include "ui/orders/order_widgets.h"
#include "ui/screen/host_answers.h"
#include "ui/screen/host_list_view.h"
#include "ui/screen/host_screen.h"
#include "ui/screen/screen_metrics.h"
#include "ui/screen/terminal_room.h"

std::string ArticleDetail::dataPath(const char* relativo) const
{
    // Paths relative to the local data, such as the colour file and the article picture, are
    // resolved through vista_.
    return vista_.LocalPath(relativo);
}

void ArticleDetail::placeWidgets(QWidget* x, int colonna, int riga, int larghezza, int altezza, int alza)
{
    // The column goes through ColonnaX on the screen geometry and the row through video_.RigaY,
    // both as pixels.
    const int colonnaX = static_cast<int>(ColonnaX(v_.geometria, ScreenCursor{riga, colonna}));
    const int rigaY = static_cast<int>(video_.RigaY(riga));
    x->setGeometry(colonnaX - w_.PanelDettaglio->x(), rigaY - alza - w_.PanelDettaglio->y(), larghezza, altezza);
    // Placing also shows the widget; after AzzeraDettaglio hides everything, only what is placed
    // again becomes visible.
    x->show();
}

void ArticleDetail::makeLabel(QLabel* l, int colonna, int riga, const QString& testo)
{
    const FontMetricsSet& m = v_.geometria.metriche;
    l->setFont(video_.FontRiga());
    l->setText(testo);
    l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // The width is the text length plus two characters, and the height is one row. Bottom
    // alignment keeps the text on the row's lower edge.
    placeWidgets(l, colonna, riga, (static_cast<int>(testo.size()) + 2) * m.LarghezzaCarattere,
              static_cast<int>(m.AltezzaRiga), 0);
}

void ArticleDetail::campo(QLineEdit* e, int colonna, int riga, int caratteri, const QString& testo)
{
    const FontMetricsSet& m = v_.geometria.metriche;
    e->setText(testo);
    // Every field starts read-only; ApriDettaglioArticolo makes fields 2 to 6 typable only after
    // placing them.
    e->setReadOnly(true);
    // As the host screen's fields: four pixels above the row, eight higher.
    placeWidgets(e, colonna, riga, (caratteri + 2) * m.LarghezzaCarattere, static_cast<int>(m.AltezzaRiga) + 8, 4);
}

void ArticleDetail::detailButton(QPushButton* b, int colonna, int riga, const QString& testo)
{
    const FontMetricsSet& m = v_.geometria.metriche;
    b->setText(testo);
    // Buttons take the fields' height and lift, and are as wide as their text plus two characters.
    placeWidgets(b, colonna, riga, (static_cast<int>(testo.size()) + 2) * m.LarghezzaCarattere,
              static_cast<int>(m.AltezzaRiga) + 8, 4);
}

void ArticleDetail::AzzeraDettaglio()
{
    OrderWidgets& w = w_;
    TerminalRoom& t = terminal_;
    pannelli_.NascondiAttesa();
    const int titolo = shellRoom_.TestoInsegnaVetrina()->height();
    // By default the panel starts just below the shop sign.
    int y = shellRoom_.TestoInsegnaVetrina()->geometry().bottom() + 1;
    if (t.EditCerca()->isVisible()) {
        // A search list is behind: the panel takes the search line's place.
        t.EditCerca()->hide();
        t.LabelCerca()->hide();
        y = t.LabelCerca()->y();
    }
    // The panel spans the full width; its height is the parent's height less the sign's.
    w.PanelDettaglio->setGeometry(0, y, shellRoom_.PanelVetrina()->width(),
                                  shellRoom_.PanelVetrina()->parentWidget()->height() - titolo);
    for (QLabel* l : w.LabelDettaglio)
        l->hide();
    for (QLineEdit* e : w.EditDettaglio)
        e->hide();
    for (QPushButton* b : w.ButtonDettaglio)
        b->hide();
    w.Imagedettaglio->hide();
}

bool ArticleDetail::LeggiRigaTmpgrid(const std::string& codice)
{
    // A missing row leaves the fields as campo set them; ApriDettaglioArticolo ignores the result
    // and still opens the panel.
    const std::optional<ListRow> riga = vetrina_.LastList.Row(codice);
    if (!riga) {
        pannelli_.MostraMessaggio(QStringLiteral("Inaspettatamente non trovato"));
        return false;
    }
    valueInField(w_.EditDettaglio[3], riga->prezzo);
    for (std::size_t i = 0; i < 3; ++i)
        valueInField(w_.EditDettaglio[4 + i], riga->sconti[i]);
    // Both descriptions are overwritten here, after ApriDettaglioArticolo has put TestoScelto in
    // field 1.
    valueInField(w_.EditDettaglio[1], riga->descrizione1);
    valueInField(w_.EditDettaglio[11], riga->descrizione2);
    return true;
}

void ArticleDetail::valueInField(QLineEdit* e, std::string_view valore)
{
    const QString testo = DaHost(valore);
    // QLineEdit keeps at most maxLength characters, so a longer value is cut by setText; the log
    // records both lengths and the field.
    if (testo.size() > e->maxLength())
        pannelli_.ScriviLog(QStringLiteral("Value of %1 characters cut to %2 in %3")
                                .arg(testo.size())
                                .arg(e->maxLength())
                                .arg(e->objectName()));
    e->setText(testo);
}

void ArticleDetail::ApriDettaglioArticolo()
{
    OrderWidgets& w = w_;
    TerminalRoom& t = terminal_;
    const std::string codice = host_.CodiceScelto;
    const std::string q = cart_.Quantity(codice);
    // The already-in-cart warning appears only in list mode 1.
    if (!TestoVuoto(q) && vetrina_.ModoElenco == 1)
        pannelli_.MostraMessaggio(QStringLiteral("ATTENZIONE, articolo gia' in carrello, quantita'=") + DaHost(q));
    AzzeraDettaglio();
    t.StringGrid1()->hide();
    // The host image shrinks to the title's height; CloseLayer restores it to the panel's height.
    t.ImageZudezeHost()->resize(t.ImageZudezeHost()->width(), t.LabelTitolo()->height());
    t.Label6()->hide();

    // Labels cover rows 1 to 8 except row 3, where the second description has no label.
    const std::pair<const char*, int> sinistra[] = {{"Codice:", 1},  {"Descriz.:", 2}, {"Quantita':", 4},
                                                     {"Prezzo:", 5},  {"Sconti:", 6},   {"Netto:", 7},
                                                     {"Totale:", 8}};
    for (std::size_t i = 0; i < std::size(sinistra); ++i)
        makeLabel(w.LabelDettaglio[i], 1, sinistra[i].second, QString::fromLatin1(sinistra[i].first));
    campo(w.EditDettaglio[0], 10, 1, 15, DaHost(codice));
    campo(w.EditDettaglio[1], 10, 2, 30, DaHost(host_.TestoScelto));
    campo(w.EditDettaglio[11], 10, 3, 30, QString());
    campo(w.EditDettaglio[2], 10, 4, 7, QString());
    campo(w.EditDettaglio[3], 10, 5, 7, QString());
    detailButton(w.ButtonAvantiDettaglio, 20, 5, QStringLiteral(" Avanti "));
    const QRect avanti = w.ButtonAvantiDettaglio->geometry();
    w.LabelConfermaDettaglio->setText(QStringLiteral("Conferma"));
    // "Conferma" sits half a character right of Avanti, 10 characters wide and as high as that
    // button.
    w.LabelConfermaDettaglio->setGeometry(avanti.right() + 1 + v_.geometria.metriche.LarghezzaCarattere / 2,
                                          avanti.y(), 10 * v_.geometria.metriche.LarghezzaCarattere, avanti.height());
    w.LabelConfermaDettaglio->show();
    // The three discount fields go at columns 10, 20 and 30 of row 6, 5 characters each.
    for (int i = 0; i < 3; ++i)
        campo(w.EditDettaglio[static_cast<std::size_t>(4 + i)], 10 + 10 * i, 6, 5, QString());
    // Fields 7 to 10 receive CalcolaDettaglio's results: 7 and 8 on row 7, 9 and 10 on row 8.
    campo(w.EditDettaglio[7], 10, 7, 7, QString());
    makeLabel(w.LabelDettaglio[7], 20, 7, QStringLiteral("Riga:"));
    campo(w.EditDettaglio[8], 30, 7, 7, QString());
    campo(w.EditDettaglio[9], 10, 8, 7, QString());
    makeLabel(w.LabelDettaglio[8], 20, 8, QStringLiteral("Ivato:"));
    campo(w.EditDettaglio[10], 30, 8, 7, QString());
    detailButton(w.ButtonDettaglio[2], 10, 9, QStringLiteral("Calcola "));
    detailButton(w.BtnConfermaDettaglio, 1, 11, QStringLiteral(" CONFERMA "));
    detailButton(w.BtnNote, 31, 4, QStringLiteral("  Note  "));

    // This call comes after the fields are placed, so the list row's values are not cleared by
    // campo.
    LeggiRigaTmpgrid(codice);
    // The remove button appears only in list mode 2.
    if (vetrina_.ModoElenco == 2)
        detailButton(w.ButtonDettaglio[1], 30, 1, QStringLiteral(" Togli "));

    // The picture shows only when a path is known, the file exists and it loads. It is a square
    // half the parent's width, one character right of Calcola, with its top at Calcola's
    // mid-height.
    if (const std::optional<std::string> immagine = ArticlePicturePath(codice)) {
        const QString file = QString::fromStdString(dataPath(immagine->c_str()));
        if (QFileInfo::exists(file)) {
            const QRect calcola = w.ButtonDettaglio[2]->geometry();
            const int lato = shellRoom_.PanelVetrina()->parentWidget()->width() / 2;
            w.Imagedettaglio->setGeometry(calcola.right() + 1 + v_.geometria.metriche.LarghezzaCarattere,
                                          calcola.y() + calcola.height() / 2, lato, lato);
            if (w.Imagedettaglio->loadFile(file))
                w.Imagedettaglio->show();
        }
    }

    // Only quantity, price and the three discounts become typable.
    for (std::size_t i = 2; i <= 6; ++i)
        w.EditDettaglio[i]->setReadOnly(false);
    w.EditDettaglio[2]->setText(DaHost(q));
    // Colours are loaded with quantities in list mode 2 or when the cart already holds a quantity.
    const bool conQuantita = vetrina_.ModoElenco == 2 || !TestoVuoto(q);
    if (colori_.ElencoColoriArticolo(cart_.Colours(dataPath("vetrina/codalt.txt"), codice, conQuantita))) {
        // The quantity is the sum of the colours'.
        w.EditDettaglio[2]->setReadOnly(true);
        detailButton(w.ButtonDettaglio[0], 20, 4, QStringLiteral(" Colori "));
    } else if (TestoVuoto(q)) {
        // A new article without colours starts with a quantity of 1.
        w.EditDettaglio[2]->setText(QStringLiteral("1"));
    }
    QStringList note;
    for (const std::string& r : cart_.Notes(codice))
        note << DaHost(r);
    // Notes are joined one per line, and BtnConfermaDettaglioClick splits them back on the same
    // newline.
    w.MemoNote->setPlainText(note.join(u'\n'));

    CalcolaDettaglio();
    w.PanelDettaglio->show();
    w.PanelDettaglio->raise();
    layers_.Open(ScreenLayer::Detail);
    // The answers' choice is reset once the panel is up.
    risposte_.ResetChoiceAndExit();
}

void ArticleDetail::CalcolaDettaglio()
{
    OrderWidgets& w = w_;
    // The derived fields are cleared first, so a failed computation leaves them empty.
    for (std::size_t i = 7; i <= 10; ++i)
        w.EditDettaglio[i]->clear();
    const auto testo = [&](std::size_t i) { return PerHost(w.EditDettaglio[i]->text()); };
    // The inputs are price, the three discounts and quantity, in host text.
    const std::optional<PriceDetail> r =
        ::CalcolaDettaglio(testo(3), {testo(4), testo(5), testo(6)}, testo(2));
    if (!r) {
        pannelli_.MostraMessaggio(QStringLiteral("Attenzione: Errore nel formato di un campo numerico inserito"));
        return;
    }
    w.EditDettaglio[7]->setText(QString::fromStdString(r->nettoUnitario));
    w.EditDettaglio[8]->setText(QString::fromStdString(r->nettoUnitarioIvato));
    w.EditDettaglio[9]->setText(QString::fromStdString(r->riga));
    w.EditDettaglio[10]->setText(QString::fromStdString(r->rigaIvata));
}

bool ArticleDetail::allowedValues()
{
    struct Rule {
        std::size_t campo;
        const char* nome;
        bool vuotoAmmesso;
        const char* massimo;  // the largest value, none without a limit
        std::size_t caratteri;
    };
    // Quantity may not be empty and must be positive; price and discounts may be empty, and
    // discounts may not exceed 100. For example, a discount of "150" is rejected because 150 less
    // 100 is positive, and a quantity of "0" is rejected as zero.
    static const Rule regole[] = {{2, "quantita'", false, nullptr, 9},
                                    {3, "prezzo", true, nullptr, 12},
                                    {4, "sconto", true, "100", 6},
                                    {5, "sconto", true, "100", 6},
                                    {6, "sconto", true, "100", 6}};
    for (const Rule& r : regole) {
        const QString testo = w_.EditDettaglio[r.campo]->text();
        const std::string t = PerHost(testo);
        // Only the first failing rule is reported.
        if (TestoVuoto(t) && r.vuotoAmmesso)
            continue;
        bool errore = false;
        const Decimal valore = DecimalValue(t, errore);
        const bool fuoriMisura = r.massimo && (valore - *Decimal::FromWord(r.massimo)).Positive();
        const bool nullo = r.campo == 2 && !valore.Positive();
        // The first-word check rejects embedded spaces: "10 5" has the first word "10", which
        // differs from the whole.
        if (errore || valore.Negative() || fuoriMisura || nullo || StripSpaces(t).size() > r.caratteri ||
            PrimaParola(t) != StripSpaces(t)) {
            pannelli_.MostraMessaggio(QStringLiteral("Valore non ammesso per %1: \"%2\"")
                                          .arg(QString::fromLatin1(r.nome), testo));
            return false;
        }
    }
    return true;
}

void ArticleDetail::BtnConfermaDettaglioClick()
{
    OrderWidgets& w = w_;
    // An empty quantity gets its own message before the rules run.
    if (TestoVuoto(PerHost(w.EditDettaglio[2]->text()))) {
        pannelli_.MostraMessaggio(QStringLiteral("Imputare quantita' ordinata"));
        return;
    }
    if (!allowedValues())
        return;
    const auto testo = [&](std::size_t i) { return PerHost(w.EditDettaglio[i]->text()); };
    // The article takes code, both descriptions, quantity, price and discounts from fields 0, 1,
    // 11 and 2 to 6.
    const CartArticle a{testo(0), testo(1), testo(11), testo(2), testo(3), testo(4), testo(5), testo(6)};
    std::optional<std::vector<ColourItem>> colori;
    // Colours go to the cart only when the list has entries; otherwise the cart receives none.
    if (hostListModel(w.ListViewCodAlt)->size() > 0)
        colori = colori_.Items();
    std::vector<std::string> note;
    const QString nota = w.MemoNote->toPlainText();
    // An empty memo gives no notes at all rather than one empty line.
    if (!nota.isEmpty()) {
        for (const QString& r : nota.split(u'\n'))
            note.push_back(PerHost(r));
    }
    try {
        cart_.Put(a, colori, note);
    } catch (const CartWriteError& e) {
        // The notes' file that cannot be rewritten has words of its own.
        const bool fileNote = e.what() == cart_.Files().note;
        pannelli_.MostraMessaggio(QString::fromStdString(
                (fileNote ? "Errore su Rewrite file " : "Errore di scrittura ") + e.Nome()));
        return;
    }
    pannelli_.MostraMessaggio(DaHost("Art." + StripSpaces(a.codice) + " in carrello, qta=" + a.quantita + " \"" +
                                     a.descrizione + "\" \"" + a.descrizione2 + "\""));
    // After a confirmation the fields go back to read-only, as ApriDettaglioArticolo expects when
    // it opens them.
    for (std::size_t i = 2; i <= 6; ++i)
        w.EditDettaglio[i]->setReadOnly(true);
    w.PanelDettaglio->hide();
    layers_.Close(ScreenLayer::Detail);
    backToList();
}

// After a confirmation: the cart list no longer matches the cart and is
// left; any other list comes back.
void ArticleDetail::backToList()
{
    TerminalRoom& t = terminal_;
    // With the cart list open, CloseLists is called instead of showing a list again.
    if (vetrina_.ElencoCarrelloAperto) {
        navigazione_.CloseLists();
        return;
    }
    t.ListView1()->show();
    t.ListView1()->raise();
    if (vetrina_.RicercaArticoliAttiva) {
        t.LabelCerca()->show();
        t.EditCerca()->show();
    }
}

void ArticleDetail::ButtonDettaglio2Click()
{
    // The code comes from field 0, the field the cart is written with.
    const std::string codice = PerHost(w_.EditDettaglio[0]->text());
    // The panel is hidden while the question is up and shown again on any answer but 'S', and on
    // every failure.
    w_.PanelDettaglio->hide();
    if (pannelli_.ChiediSiNoAnnulla(DaHost("Conferma togliere art." + codice + " da carrello ")) != 'S') {
        w_.PanelDettaglio->show();
        return;
    }
    // The last article out is the cart discarded, with what that asks.
    if (cart_.OnlyArticle(codice)) {
        // Flag 11 is passed through to DiscardCart; when it declines, the panel returns.
        if (!DiscardCart(ordini_, vetrina_.flag.Active(11), pannelli_)) {
            w_.PanelDettaglio->show();
            return;
        }
    } else {
        try {
            cart_.Remove(codice);
        } catch (const CartWriteError& e) {
            pannelli_.MostraMessaggio(QStringLiteral("Errore di scrittura ") + QString::fromStdString(e.Nome()));
            w_.PanelDettaglio->show();
            return;
        }
    }
    pannelli_.MostraMessaggio(QStringLiteral("Articolo eliminato come richiesto"));
    navigazione_.CloseLists();
    // After a removal the lists close and an exit is requested from the answers.
    risposte_.RequestExit();
}

void ArticleDetail::BtnNoteClick()
{
    OrderWidgets& w = w_;
    // A memo already open is left as it is.
    if (w.MemoNote->isVisible())
        return;
    // The memo covers the panel's area under the title, and the Notes case of CloseLayer shows the
    // hidden widgets again.
    w.MemoNote->setGeometry(0, terminal_.LabelTitolo()->height(), shellRoom_.PanelVetrina()->width(),
                            w.PanelDettaglio->height());
    w.MemoNote->show();
    w.MemoNote->raise();
    w.MemoNote->setFocus();
    layers_.Open(ScreenLayer::Notes);
    for (QWidget* x : {static_cast<QWidget*>(w.BtnNote), static_cast<QWidget*>(w.ButtonAvantiDettaglio),
                       static_cast<QWidget*>(w.LabelConfermaDettaglio), w.PanelDettaglio})
        x->hide();
}

bool ArticleDetail::CloseLayer()
{
    OrderWidgets& w = w_;
    TerminalRoom& t = terminal_;
    // Each back press closes only one screen, the topmost of these four.
    switch (layers_.TopAmong({ScreenLayer::ColourQuantity, ScreenLayer::Notes, ScreenLayer::Colours,
                              ScreenLayer::Detail})) {
    case ScreenLayer::ColourQuantity:
        colori_.CloseInput();
        break;
    case ScreenLayer::Notes:
        w.MemoNote->hide();
        layers_.Close(ScreenLayer::Notes);
        for (QWidget* x : {static_cast<QWidget*>(w.BtnNote), static_cast<QWidget*>(w.ButtonAvantiDettaglio),
                           static_cast<QWidget*>(w.LabelConfermaDettaglio), w.PanelDettaglio})
            x->show();
        break;
    case ScreenLayer::Colours:
        // The colours' sum becomes the quantity, and the derived fields follow it.
        w.EditDettaglio[2]->setText(QString::fromStdString(colori_.CloseList()));
        CalcolaDettaglio();
        break;
    case ScreenLayer::Detail:
        w.PanelDettaglio->hide();
        layers_.Close(ScreenLayer::Detail);
        // The host grid returns only when it has rows.
        if (t.StringGrid1()->rowCount() > 0)
            t.StringGrid1()->show();
        t.ImageZudezeHost()->resize(t.ImageZudezeHost()->width(), shellRoom_.PanelVetrina()->height());
        t.Label6()->show();
        t.ListView1()->show();
        t.ListView1()->raise();
        if (vetrina_.RicercaArticoliAttiva) {
            t.LabelCerca()->show();
            t.EditCerca()->show();
        }
        break;
    default:
        // Returning false lets the caller handle the back key, because no detail screen was up.
        return false;
    }
    // The wait panel is hidden after every screen closed here.
    pannelli_.NascondiAttesa();
    return true;
}
