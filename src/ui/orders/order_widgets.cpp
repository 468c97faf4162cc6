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
    return radice + std::to_string(i + 1);
}

}  // namespace

void BuildOrderPanels(OrderWidgets& w, QWidget* p)
{
    // The detail's widgets are placed on the character grid when it opens.
    w.PanelDettaglio = MakePanel(p, "PanelDettaglio", QRect(0, 34, 320, 456));
    QWidget* d = w.PanelDettaglio;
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

    w.PanelGridZudeze = MakePanel(p, "PanelGridZudeze", QRect(0, 34, 320, 456));
    QWidget* g = w.PanelGridZudeze;
    w.ImageCercaGrid = MakePicture(g, "ImageCercaGrid", QRect(10, 4, 28, 28), "magnifier.svg");
    w.ImageCercaNomeArt = MakePicture(g, "ImageCercaNomeArt", QRect(44, 4, 28, 28), "magnifier.svg");
    w.ImagePreferitiGrid = MakePicture(g, "ImagePreferitiGrid", QRect(78, 4, 28, 28), "heart.svg");
    w.ImgClessidraGrid = MakePicture(g, "ImgClessidraGrid", QRect(112, 4, 28, 28), "hourglass.svg");
    w.PanelGridZudeze->hide();
}
