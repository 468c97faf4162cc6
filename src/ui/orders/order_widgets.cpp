/*
 * Builds the order screens' widgets into the OrderWidgets passed in: the detail panel with its
 * numbered labels, fields and buttons, the notes editor, the alternate-code widgets and the
 * colour-quantity panel, and the cart grid's panel with its scroll buttons and totals. Each widget
 * comes from the factory helpers, and its pointer is stored in the struct for the screens that use
 * it later. The grid's panel, search pictures and hourglass all end hidden until the grid opens.
 */
#include "ui/orders/order_widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <string>

#include "ui/app/widget_factory.h"
#include "ui/app/widget_kinds.h"
#include "ui/screen/host_list_view.h"

namespace {

// Names of the numbered widgets: "EditDettaglio7".
std::string nome(const char* radice, std::size_t i)
{
    // The index counts from 0 and the name from 1.
    return radice + std::to_string(i + 1);
}

}  // namespace

void BuildOrderPanels(OrderWidgets& w, QWidget* p)
{
    // The detail's widgets are placed on the character grid when it opens.
    w.PanelDettaglio = MakePanel(p, "PanelDettaglio", QRect(0, 34, 320, 456));
    QWidget* d = w.PanelDettaglio;
    // Every detail widget starts in this one small rectangle until the detail places it.
    const QRect posto(0, 0, 60, 24);
    for (std::size_t i = 0; i < w.LabelDettaglio.size(); ++i)
        w.LabelDettaglio[i] = MakeLabel(d, nome("LabelDettaglio", i).c_str(), QString(), posto);
    for (std::size_t i = 0; i < w.EditDettaglio.size(); ++i)
        w.EditDettaglio[i] = MakeField(d, nome("EditDettaglio", i).c_str(), posto);
    for (std::size_t i = 0; i < w.ButtonDettaglio.size(); ++i)
        w.ButtonDettaglio[i] = MakeButton(d, nome("ButtonDettaglio", i).c_str(), QString(), posto);
    w.BtnConfermaDettaglio = MakeButton(d, "BtnConfermaDettaglio", QString(), posto);
    w.LabelConfermaDettaglio = MakeLink(d, "LabelConfermaDettaglio", QString(), posto);
    w.ButtonAvantiDettaglio = MakeButton(d, "ButtonAvantiDettaglio", QString(), posto);
    w.BtnNote = MakeButton(d, "BtnNote", QString(), posto);
    w.Imagedettaglio = MakePicture(d, "Imagedettaglio", QRect(10, 10, 140, 140));

    // The notes and the colour screen take the detail's place: they are not its children.
    w.MemoNote = MakeWidget<QPlainTextEdit>(p, "MemoNote", QRect(0, 34, 320, 300));
    w.ListBoxCodAlt = MakeWidget<QListWidget>(p, "ListBoxCodAlt", QRect(0, 34, 320, 200));
    w.StringGridCodAlt = MakeWidget<QTableWidget>(p, "StringGridCodAlt", QRect(0, 34, 320, 200));
    w.ListViewCodAlt = MakeWidget<QListView>(p, "ListViewCodAlt", QRect(0, 34, 320, 200));
    InstallHostList(w.ListViewCodAlt);
    hostListDelegate(w.ListViewCodAlt)->setShowDetail(true);
    w.BtnMettiCodalt = MakeButton(p, "BtnMettiCodalt", QStringLiteral("Metti"), QRect(110, 240, 90, 28));
    w.BtnTogliCodAlt = MakeButton(p, "BtnTogliCodAlt", QStringLiteral("Togli"), QRect(210, 240, 90, 28));
    w.BtnNuovoCodAlt = MakeButton(p, "BtnNuovoCodAlt", QStringLiteral("Nuovo"), QRect(10, 240, 90, 28));
    w.PanelQtaColore = MakePanel(p, "PanelQtaColore", QRect(0, 34, 320, 80));
    w.LabelQtaColore = MakeLabel(w.PanelQtaColore, "LabelQtaColore", QString(), QRect(10, 10, 140, 28));
    w.EditQtaColore = MakeField(w.PanelQtaColore, "EditQtaColore", QRect(160, 10, 150, 28));

    // The grid's cells are made when it opens; its search pictures go to
    // the title bar in place of the login button.
    w.PanelGridZudeze = MakePanel(p, "PanelGridZudeze", QRect(0, 34, 320, 456));
    QWidget* g = w.PanelGridZudeze;
    // These are children of the outer widget and not of the grid panel, because opening the grid
    // moves them into the title bar.
    w.ImageCercaGrid = MakePicture(p, "ImageCercaGrid", QRect(8, 4, 27, 27), "grid_search.svg");
    w.ImagePreferitiGrid = MakePicture(p, "ImagePreferitiGrid", QRect(45, 4, 27, 27), "heart.svg");
    w.ImageCercaNomeArt = MakePicture(p, "ImageCercaNomeArt", QRect(82, 4, 27, 27), "grid_search_name.svg");
    w.ImgClessidraGrid = MakePicture(p, "ImgClessidraGrid", QRect(119, 4, 27, 27), "hourglass.svg");
    // Opening the grid places these again from the panel's width; the y of 343 matches the grid's
    // own button row.
    w.BtnGridUP = MakeButton(g, "BtnGridUP", QStringLiteral("Scorri Su"), QRect(0, 343, 160, 17));
    w.BtnGridDN = MakeButton(g, "BtnGridDN", QStringLiteral("Scorri Giù"), QRect(160, 343, 160, 17));
    const std::pair<const char*, const char*> totali[] = {
        {"LabelImpGrid", "Imponibile:"}, {"LabelIVAGrid", "IVA:"}, {"LabelTotGrid", "Totale:"}};
    // Pointers to the struct's fields let one loop fill all three labels and fields.
    QLabel** etichette[] = {&w.LabelImpGrid, &w.LabelIVAGrid, &w.LabelTotGrid};
    QLineEdit** campi[] = {&w.EditImpGrid, &w.EditIVAGrid, &w.EditTotGrid};
    for (int i = 0; i < 3; ++i) {
        // The rows are 22 apart, at 362, 384 and 406.
        const int y = 362 + 22 * i;
        *etichette[i] = MakeLabel(g, totali[i].first, QString::fromLatin1(totali[i].second), QRect(0, y, 160, 20));
        *campi[i] = MakeField(g, std::string(totali[i].first).replace(0, 5, "Edit").c_str(), QRect(160, y, 140, 20));
        (*campi[i])->setReadOnly(true);
        (*campi[i])->setAlignment(Qt::AlignRight);
    }
    // The grid shows its three search pictures when it opens; the hourglass shows only while a
    // net-prices list is being loaded.
    for (QWidget* x : {w.ImageCercaGrid, w.ImagePreferitiGrid, w.ImageCercaNomeArt, w.ImgClessidraGrid})
        x->hide();
    w.PanelGridZudeze->hide();
}
