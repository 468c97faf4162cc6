#include "ui/orders/order_widgets.h"

#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "ui/app/widget_factory.h"
#include "ui/app/widget_kinds.h"

void BuildOrderPanels(OrderWidgets& w, QWidget* p)
{
    w.PanelDettaglio = MakePanel(p, "PanelDettaglio", QRect(0, 34, 320, 456));
    QWidget* d = w.PanelDettaglio;
    w.Imagedettaglio = MakePicture(d, "Imagedettaglio", QRect(10, 10, 140, 140));
    w.MemoNote = MakeWidget<QPlainTextEdit>(d, "MemoNote", QRect(10, 300, 300, 80));
    w.ListBoxCodAlt = MakeWidget<QListWidget>(d, "ListBoxCodAlt", QRect(10, 160, 300, 100));
    w.BtnMettiCodalt = MakeButton(d, "BtnMettiCodalt", QStringLiteral("Metti"), QRect(10, 266, 90, 28));
    w.BtnTogliCodAlt = MakeButton(d, "BtnTogliCodAlt", QStringLiteral("Togli"), QRect(110, 266, 90, 28));
    w.BtnNuovoCodAlt = MakeButton(d, "BtnNuovoCodAlt", QStringLiteral("Nuovo"), QRect(210, 266, 90, 28));
    w.StringGridCodAlt = MakeWidget<QTableWidget>(d, "StringGridCodAlt", QRect(10, 160, 300, 100));
    w.ListViewCodAlt = MakeWidget<QListView>(d, "ListViewCodAlt", QRect(10, 160, 300, 100));
    w.PanelQtaColore = MakePanel(p, "PanelQtaColore", QRect(0, 34, 320, 456));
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
