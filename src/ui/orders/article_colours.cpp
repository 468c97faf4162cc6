/*
 * Runs the colour screen of an article sold in colours, keeping its entries in the HostListModel
 * behind ListViewCodAlt. ElencoColoriArticolo fills that model and Items reads it back, converting
 * text between host and Qt form at each end. ButtonDettaglio1Click lays the list over the detail
 * and opens the Colours layer. A tap adds a unit and the remove key takes one off. The put and new
 * keys open an input line on the ColourQuantity layer, after setting modoInput_ and voceInput_,
 * which Applica_Quantita_Colore later reads to write the typed value. CloseInput goes back to the
 * list, and CloseList goes back to the detail with the summed quantity.
 */
#include "ui/orders/article_colours.h"
#include "ui/app/screen_layers.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "catalogue/prices.h"
#include "core/text_helpers.h"
#include "orders/cart_files.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/shell_room.h"
#include "ui/orders/order_widgets.h"
#include "ui/screen/host_list_view.h"
#include "ui/screen/screen_metrics.h"
#include "ui/screen/terminal_room.h"

namespace {

// Every method here reaches the colour entries through this model of ListViewCodAlt.
HostListModel* colourModel(const OrderWidgets& w)
{
    return hostListModel(w.ListViewCodAlt);
}

}  // namespace

bool ArticleColours::ElencoColoriArticolo(const std::vector<ColourItem>& voci)
{
    // The list box and grid are emptied along with the model, so no earlier article's colours stay
    // in any of the three.
    w_.ListBoxCodAlt->clear();
    w_.StringGridCodAlt->setRowCount(0);
    HostListModel* m = colourModel(w_);
    m->clear();
    std::vector<HostListItem> righe;
    for (const ColourItem& v : voci)
        righe.push_back({DaHost(v.testo), DaHost(v.dettaglio), {}});
    m->appendItems(std::move(righe));
    // An empty `voci` leaves the model empty, so the result is false and the caller treats the
    // article as sold without colours.
    return m->size() > 0;
}

std::vector<ColourItem> ArticleColours::Items() const
{
    std::vector<ColourItem> voci;
    const HostListModel* m = colourModel(w_);
    for (int i = 0; i < m->size(); ++i)
        voci.push_back({PerHost(m->item(i).text), PerHost(m->item(i).detail)});
    return voci;
}

void ArticleColours::ButtonDettaglio1Click()
{
    OrderWidgets& w = w_;
    const int larghezza = shellRoom_.PanelVetrina()->width();
    const int titolo = terminal_.LabelTitolo()->height();
    // The list spans the panel's width and half its height, starting under the title.
    w.ListViewCodAlt->setGeometry(0, titolo, larghezza, shellRoom_.PanelVetrina()->height() / 2);
    const int unita = v_.geometria.metriche.LarghezzaCarattere;
    const int top = titolo + w.ListViewCodAlt->y() + w.ListViewCodAlt->height() - 1;
    // The three keys are 8 units wide at 10-unit steps, so 28 units in all, centred. With a width
    // of 400 and a unit of 10, x starts at 60 and the keys sit at 60, 160 and 260.
    int x = (larghezza - 28 * unita) / 2;
    for (QPushButton* b : {w.BtnNuovoCodAlt, w.BtnMettiCodalt, w.BtnTogliCodAlt}) {
        b->setGeometry(x, top, 8 * unita, b->height());
        b->show();
        b->raise();
        x += 10 * unita;
    }
    for (QWidget* x2 : {static_cast<QWidget*>(w.BtnConfermaDettaglio), static_cast<QWidget*>(w.MemoNote),
                        static_cast<QWidget*>(w.BtnNote), static_cast<QWidget*>(w.ButtonAvantiDettaglio),
                        static_cast<QWidget*>(w.LabelConfermaDettaglio), w.PanelDettaglio})
        x2->hide();
    // The second and third detail buttons' visibility is saved before they are hidden, so that
    // CloseList can restore each as it was.
    dettaglio2Visibile_ = !w.ButtonDettaglio[1]->isHidden();
    dettaglio3Visibile_ = !w.ButtonDettaglio[2]->isHidden();
    w.ButtonDettaglio[1]->hide();
    w.ButtonDettaglio[2]->hide();
    // With no selection, chosenRow returns -1 until the user picks a colour.
    w.ListViewCodAlt->clearSelection();
    w.ListViewCodAlt->show();
    w.ListViewCodAlt->raise();
    layers_.Open(ScreenLayer::Colours);
}

void ArticleColours::ListViewCodAltItemClick(int riga)
{
    HostListModel* m = colourModel(w_);
    // A row outside the model is ignored.
    if (riga < 0 || riga >= m->size())
        return;
    HostListItem voce = m->item(riga);
    bool errore = false;
    // One unit is added to the shown quantity, so "3" becomes 4.
    const Decimal q = DecimalValue(PerHost(voce.detail), errore) + Decimal::Integer(1);
    voce.detail = DaHost(ColourQuantity(q, false));
    m->setItem(riga, std::move(voce));
}

int ArticleColours::chosenRow() const
{
    const QModelIndex i = w_.ListViewCodAlt->currentIndex();
    // A current index counts only while it is also selected; otherwise the result is -1.
    return i.isValid() && w_.ListViewCodAlt->selectionModel()->isSelected(i) ? i.row() : -1;
}

void ArticleColours::BtnTogliCodAltClick()
{
    const int riga = chosenRow();
    if (riga < 0)
        return;
    HostListModel* m = colourModel(w_);
    HostListItem voce = m->item(riga);
    bool errore = false;
    // One unit comes off the chosen row; with no selected row nothing happens.
    const Decimal q = DecimalValue(PerHost(voce.detail), errore) - Decimal::Integer(1);
    voce.detail = DaHost(ColourQuantity(q, true));
    m->setItem(riga, std::move(voce));
}

void ArticleColours::layOutInput(const QString& testo, int larghezzaEtichetta)
{
    OrderWidgets& w = w_;
    const int riga = static_cast<int>(v_.geometria.metriche.AltezzaRiga);
    // The input panel is three rows high, under the title and as wide as the list.
    w.PanelQtaColore->setGeometry(0, terminal_.LabelTitolo()->height(), w.ListViewCodAlt->width(), 3 * riga);
    w.LabelQtaColore->setGeometry(0, riga / 2, larghezzaEtichetta, 2 * riga);
    w.LabelQtaColore->setWordWrap(true);
    w.LabelQtaColore->setText(testo);
    // The label and the edit are two rows high, half a row down; the edit takes the rest of the
    // width less 2 pixels.
    w.EditQtaColore->setGeometry(larghezzaEtichetta, riga / 2, w.PanelQtaColore->width() - larghezzaEtichetta - 2,
                                 2 * riga);
    w.EditQtaColore->setFont(w.EditDettaglio[0]->font());
    w.EditQtaColore->clear();
    w.ListViewCodAlt->hide();
    w.PanelDettaglio->hide();
    hideKeys();
    for (QWidget* x : {static_cast<QWidget*>(w.PanelQtaColore), static_cast<QWidget*>(w.LabelQtaColore),
                       static_cast<QWidget*>(w.EditQtaColore)})
        x->show();
    w.PanelQtaColore->raise();
    w.EditQtaColore->setFocus();
    // The back key reaches CloseInput through this layer.
    layers_.Open(ScreenLayer::ColourQuantity);
}

void ArticleColours::hideKeys()
{
    for (QPushButton* b : {w_.BtnNuovoCodAlt, w_.BtnMettiCodalt, w_.BtnTogliCodAlt})
        b->hide();
}

void ArticleColours::BtnMettiCodaltClick()
{
    pannelli_.NascondiAttesa();
    const int riga = chosenRow();
    if (riga < 0) {
        pannelli_.MostraMessaggio(QStringLiteral("Selezionare un colore"));
        return;
    }
    // The mode and entry are set here for Applica_Quantita_Colore, which writes the typed value
    // into this row.
    modoInput_ = 2;
    voceInput_ = riga;
    layOutInput(QStringLiteral("Quantita' per colore \" ") + colourModel(w_)->item(riga).text + QStringLiteral(" \":"),
                 w_.ListViewCodAlt->width() / 2);
}

void ArticleColours::BtnNuovoCodAltClick()
{
    pannelli_.NascondiAttesa();
    HostListModel* m = colourModel(w_);
    if (m->size() == 0)
        return;  // only an article sold in colours takes a new one
    modoInput_ = 1;
    layOutInput(QStringLiteral("Nuovo colore: "), shellRoom_.PanelVetrina()->width() / 2);
    // An empty entry is appended and becomes the input's target as the last index.
    m->append({});
    voceInput_ = m->size() - 1;
}

void ArticleColours::Applica_Quantita_Colore()
{
    HostListModel* m = colourModel(w_);
    // An index outside the model, such as -1 before any input, does nothing.
    if (voceInput_ < 0 || voceInput_ >= m->size())
        return;
    HostListItem voce = m->item(voceInput_);
    const std::string testo = PerHost(w_.EditQtaColore->text());
    if (modoInput_ == 1) {
        // A new colour's name is marked with a "*NEW*" prefix.
        voce.text = DaHost("*NEW* " + testo);
    } else {
        // A quantity is a whole number of 0 or more, as the list shows it.
        bool errore = false;
        const Decimal q = DecimalValue(testo, errore);
        // The value must parse, must not be negative and must be at most 9 characters once spaces
        // are stripped. Otherwise a message is shown and the entry is left unchanged.
        if (errore || q.Negative() || StripSpaces(testo).size() > 9) {
            pannelli_.MostraMessaggio(QStringLiteral("Quantita' non valida: \"") + w_.EditQtaColore->text() +
                                      QStringLiteral("\""));
            return;
        }
        voce.detail = DaHost(ColourQuantity(q, false));
    }
    m->setItem(voceInput_, std::move(voce));
}

void ArticleColours::CloseInput()
{
    // The input closes and the list is shown before the value is applied, so a rejection message
    // appears over the list.
    w_.PanelQtaColore->hide();
    layers_.Close(ScreenLayer::ColourQuantity);
    for (QPushButton* b : {w_.BtnNuovoCodAlt, w_.BtnMettiCodalt, w_.BtnTogliCodAlt})
        b->show();
    w_.ListViewCodAlt->show();
    w_.ListViewCodAlt->raise();
    Applica_Quantita_Colore();
}

std::string ArticleColours::CloseList()
{
    OrderWidgets& w = w_;
    for (QWidget* x : {static_cast<QWidget*>(w.ListBoxCodAlt), static_cast<QWidget*>(w.StringGridCodAlt),
                       static_cast<QWidget*>(w.ListViewCodAlt)})
        x->hide();
    layers_.Close(ScreenLayer::Colours);
    for (QWidget* x : {w.PanelDettaglio, static_cast<QWidget*>(w.BtnConfermaDettaglio),
                       static_cast<QWidget*>(w.BtnNote), static_cast<QWidget*>(w.ButtonAvantiDettaglio),
                       static_cast<QWidget*>(w.LabelConfermaDettaglio)})
        x->show();
    hideKeys();
    w.ButtonDettaglio[1]->setVisible(dettaglio2Visibile_);
    w.ButtonDettaglio[2]->setVisible(dettaglio3Visibile_);
    // CloseLayer writes this sum into the quantity field and then recomputes the detail.
    return SumColourQuantities(Items());
}
