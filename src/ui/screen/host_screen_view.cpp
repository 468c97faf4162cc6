/*
 * Turns the stream interpreter's drawing calls into widget changes. Rows, fields, title and
 * clearing go through VideoHost with the host's text converted by DaHost. Key buttons are placed
 * on the cell grid here. List calls pass straight to the HostListSink. The screen geometry is only
 * read from ScreenState.
 */
#include "ui/screen/screen_metrics.h"
#include "ui/screen/host_screen_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "ui/screen/host_screen.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "core/text_helpers.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/shell_room.h"
#include "ui/screen/screen_widgets.h"
#include "ui/screen/host_list_sink.h"

void HostScreenView::ShowRow(int n, const std::string& testo)
{
    // Rows are numbered from 1, so row n lands on label n-1. StileVoceMenu runs after the text is
    // set because it reads that text to decide whether the row is a clickable menu item.
    ClickableLabel* riga = w_.LabelRiga[n - 1];
    riga->setText(DaHost(testo));
    riga->show();
    video_.StileVoceMenu(riga);
}

void HostScreenView::PosizionaCampo(int campo, const std::string& testo)
{
    // Fields are numbered from 1 too: field 1 is EditCampo[0]. VideoHost places it at the model's
    // current cursor, not at a position given here.
    video_.PosizionaCampo(w_.EditCampo[campo - 1], DaHost(testo));
}

void HostScreenView::PulisciVideo()
{
    video_.PulisciVideo();
}

void HostScreenView::ImpostaTitolo(const std::string& testo)
{
    video_.ImpostaTitolo(DaHost(testo));
}

QPushButton* HostScreenView::keyAt(KeyButton k) const
{
    switch (k) {
    case KeyButton::Confirm:
        return w_.BtnConferma;
    case KeyButton::Enter:
        return w_.ButtonInvio;
    case KeyButton::New:
        return w_.BtnNuovo;
    case KeyButton::Edit:
        return w_.BtnModifica;
    case KeyButton::PageDown:
        return w_.BtnPgdn;
    case KeyButton::PgUp:
        return w_.BtnPgUp;
    }
    return w_.BtnConferma;
}

// The confirm key sits 7 pixels below its row's top; the others 4 pixels
// above it, as high as an input field.
void HostScreenView::ShowKeyButton(KeyButton k, int riga, int colonna)
{
    const FontMetricsSet& m = v_.geometria.metriche;
    // x comes from the cell width alone: column 3 with an 8-pixel cell gives x = 16.
    const double x = (colonna - 1) * m.LarghezzaCarattere;
    const double yRiga = video_.RigaY(riga);
    const bool conferma = k == KeyButton::Confirm;
    const double y = conferma ? yRiga + 7 : yRiga - 4;
    QPushButton* b = keyAt(k);
    // Only as wide as its caption, so that the row's text beside it stays readable.
    auto* didascalia = b->findChild<QLabel*>();
    const QString testo = didascalia ? didascalia->text() : b->text();
    // At least four cells wide: with a 9-pixel cell the floor is 36 pixels, and a 50-pixel caption
    // gives 62, so the caption's width wins.
    const int larghezza = std::max(4 * v_.geometria.metriche.LarghezzaCarattere,
                                   b->fontMetrics().horizontalAdvance(testo) + 12);
    // The confirm key keeps the height MostraVideoHost gave it (row height plus 8). The others get
    // that height here from the current metrics.
    b->setGeometry(int(x), int(y), larghezza, conferma ? b->height() : int(m.AltezzaRiga + 8));
    if (didascalia)
        didascalia->resize(b->size());
    b->show();
    b->raise();
}

void HostScreenView::HideKeysAndPicture()
{
    TerminalWidgets& w = w_;
    for (QWidget* x : std::initializer_list<QWidget*>{w.BtnConferma, w.ButtonInvio, w.BtnPgdn, w.BtnPgUp, w.BtnNuovo,
                                                      w.BtnModifica, w.PanelImage})
        x->hide();
    w.Image1->clearToWhite();
}

void HostScreenView::SetConfirmCaption(const std::string& testo)
{
    w_.LabelBtnConferma->setText(DaHost(testo));
}

void HostScreenView::SetMemoLines(const std::vector<std::string>& righe)
{
    QStringList testo;
    for (const std::string& r : righe)
        testo.append(DaHost(r));
    // The lines replace the memo's whole text, joined by newlines; an empty vector empties it.
    shellRoom_.MemoBox()->setPlainText(testo.join(QLatin1Char('\n')));
}

// The panel only: which picture it shows, and whether the user is offered
// a download, is settled with the host once the reply is read.
void HostScreenView::Mostra_Immagine_Host(const ScreenPicture& immagine)
{
    video_.PlacePicturePanel(immagine.riga, immagine.colonna);
}

void HostScreenView::Prepara_Lista_Host(char tipoLista, const std::string&)
{
    lista_.Prepara_Lista_Host(tipoLista);
}

void HostScreenView::Aggiungi_Voce_Lista(const std::string& riga)
{
    lista_.Aggiungi_Voce_Lista(riga);
}

void HostScreenView::ShowHostList()
{
    lista_.ShowHostList();
}

void HostScreenView::Nascondi_Lista_Host()
{
    lista_.Nascondi_Lista_Host();
}

void HostScreenView::Svuota_Lista_Host()
{
    lista_.Svuota_Lista_Host();
}
