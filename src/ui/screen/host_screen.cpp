#include "ui/screen/host_screen.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QGroupBox>
#include <algorithm>
#include <array>
#include <cmath>

#include "ui/app/qt_text.h"
#include "ui/screen/screen_metrics.h"
#include "ui/app/state.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/shell_room.h"
#include "ui/screen/screen_widgets.h"

namespace {

// Pixel sizes of the title: the style's own, the smallest kept on one line,
// and the smallest of a title on two lines.
constexpr int kTitoloPiuGrande = 16;
constexpr int kTitoloUnaRiga = 13;
constexpr int kTitoloPiuPiccolo = 10;

// The terminal login screen, which the host screen replaces.
std::array<QWidget*, 11> loginControls(const TerminalWidgets& w)
{
    return {w.ImageControl1, w.GroupBox1, w.Button1, w.Label1, w.Label2, w.Edit1,
            w.Edit2,         w.Memo1,     w.Label3,  w.Label4, w.Label5};
}

}  // namespace

void VideoHost::ComputeFontMetrics(bool startup)
{
    const double fontPredefinito = QFontInfo(finestra_->font()).pixelSize();
    v_.geometria.metriche = ComputeMetrics(shellRoom_.PanelVetrina()->width(), fontPredefinito);
    if (startup)
        v_.DimensioneFontHost = v_.geometria.metriche.DimensioneFont;
}

double VideoHost::ColonnaX() const
{
    return ColonnaX(v_.modello.cursore.ColonnaCorrente);
}

double VideoHost::ColonnaX(int colonna) const
{
    return ::ColonnaX(v_.geometria, ScreenCursor{1, colonna});
}

double VideoHost::RigaY() const
{
    return RigaY(v_.modello.cursore.RigaCorrente);
}

double VideoHost::RigaY(int riga) const
{
    ScreenGeometry g = v_.geometria;
    g.ScalaVerticale = shell_.ScalaVideo;
    g.AltezzaTitolo = w_.LabelTitolo->height();
    return ::RigaY(g, ScreenCursor{riga, 1});
}

QFont VideoHost::FontRiga() const
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(std::max(1, int(std::lround(v_.DimensioneFontHost))));
    // Columns must line up with the input fields: squeeze or widen the
    // glyphs so that one character takes exactly one cell.
    const double avanzamento = QFontMetricsF(f).horizontalAdvance(QLatin1Char('M'));
    const int cell = v_.geometria.metriche.LarghezzaCarattere;
    if (avanzamento > 0 && cell > 0)
        f.setStretch(std::clamp(int(std::lround(100.0 * cell / avanzamento)), 1, 4000));
    return f;
}

void VideoHost::PosizionaRiga(QLabel* riga, int n)
{
    riga->setGeometry(int(ColonnaX(1)), int(RigaY(n)), w_.ImageZudezeHost->width(),
                      int(v_.geometria.metriche.AltezzaRiga));
    riga->clear();
    riga->show();
}

void VideoHost::PosizionaCampo(QLineEdit* campo, const QString& testo)
{
    const int x = int(ColonnaX());
    const int y = int(RigaY()) - 4;
    const int larghezza = FieldWidth(x, int(testo.size()), v_.geometria.metriche.LarghezzaCarattere,
                                         finestra_->width());
    campo->setGeometry(x, y, larghezza, campo->height());
    campo->setText(testo);
    campo->show();
}

void VideoHost::PlacePicturePanel(int riga, int colonna)
{
    TerminalWidgets& w = w_;
    const int x = int(ColonnaX(colonna));
    const int lato = std::max(0, std::min((41 - colonna) * v_.geometria.metriche.LarghezzaCarattere,
                                          finestra_->width() - x));
    w.PanelImage->setGeometry(x, int(RigaY(riga)), lato, lato);
    FitPicture();
    w.LabelImage->setGeometry(w.Image1->geometry());
    w.LabelImage->clear();
    w.Image1->clearToWhite();
    w.Image1->hide();
    w.PanelImage->show();
    w.PanelImage->raise();
}

void VideoHost::FitPicture()
{
    const QWidget* p = w_.PanelImage;
    w_.Image1->setGeometry(1, 1, std::max(0, p->width() - 2), std::max(0, p->height() - 2));
}

void VideoHost::MostraVideoHost()
{
    TerminalWidgets& w = w_;
    for (QWidget* x : loginControls(w))
        x->hide();
    w.ImageZudezeHost->resize(shellRoom_.PanelVetrina()->size());

    ComputeFontMetrics(false);
    v_.geometria.MargineSinistro = 5;
    v_.geometria.MargineSuperiore = 5;

    const int yTasti = (w.LabelTitolo->height() - w.BtnEsci->height()) / 2;
    w.BtnLogout->move(8, yTasti);
    w.BtnEsci->move(shellRoom_.PanelVetrina()->width() - w.BtnEsci->width() - 4, yTasti);
    w.BtnLogout->show();
    w.BtnEsci->show();
    // The confirm key sits at the right, below the rows; the title bar is
    // wider than the screen, so keep the key inside the visible area.
    const int xConferma = std::min(w.LabelTitolo->width() - w.BtnConferma->width() - 4 + 10,
                                   shellRoom_.PanelVetrina()->width() - w.BtnConferma->width() - 4);
    w.BtnConferma->move(xConferma, int(20 * v_.geometria.metriche.AltezzaRiga) + 10);
    // Key buttons are as high as an input field.
    w.BtnConferma->resize(w.BtnConferma->width(), int(v_.geometria.metriche.AltezzaRiga) + 8);
    w.LabelBtnConferma->resize(w.BtnConferma->size());
    w.LabelTitolo->setGeometry(shellRoom_.InsegnaVetrina()->x(), shellRoom_.InsegnaVetrina()->y(),
                               shellRoom_.InsegnaVetrina()->width() + 8, w.LabelTitolo->height());
    w.LabelLabelTitolo->setGeometry(w.BtnLogout->x() + w.BtnLogout->width() + 4, 0,
                                    w.BtnEsci->x() - w.BtnLogout->x() - w.BtnLogout->width() - 8,
                                    w.LabelTitolo->height());
    w.LabelTitolo->show();
    w.ImageZudezeHost->show();
    w.ImageZudezeHost->raise();

    // The cursor and the field table are the stream's: every program's
    // stream starts at the first column with no field placed
    // (ScreenInterpreter::StartStream).
    if (!v_.VideoPreparato) {
        const QFont font = FontRiga();
        for (int i = 0; i < 14; ++i) {
            w.LabelRiga[i]->setFont(font);
            PosizionaRiga(w.LabelRiga[i], i + 1);
        }
        for (QLineEdit* campo : w.EditCampo) {
            campo->setFont(font);
            campo->resize(campo->width(), int(v_.geometria.metriche.AltezzaRiga) + 8);
        }
        v_.VideoPreparato = true;
    }
    for (QWidget* x : {static_cast<QWidget*>(w.StringGrid1), static_cast<QWidget*>(w.BtnConferma),
                       static_cast<QWidget*>(w.ButtonInvio), static_cast<QWidget*>(w.BtnNuovo),
                       static_cast<QWidget*>(w.BtnModifica), static_cast<QWidget*>(w.PanelImage)})
        x->hide();
    w.Image1->clearToWhite();
}

void VideoHost::NascondiRigheCampi()
{
    TerminalWidgets& w = w_;
    w.ImageZudezeHost->hide();
    for (QLabel* riga : w.LabelRiga)
        riga->hide();
    for (QLineEdit* campo : w.EditCampo)
        campo->hide();
}

void VideoHost::MostraLogin()
{
    TerminalWidgets& w = w_;
    for (QWidget* x : loginControls(w))
        x->show();
    w.ImageZudezeHost->hide();
    NascondiRigheCampi();

    for (QLineEdit* campo : w.EditCampo)
        campo->clear();

    // The host list lies over the host screen, not inside it: it goes too.
    for (QWidget* x : {static_cast<QWidget*>(w.StringGrid1), static_cast<QWidget*>(w.LabelCerca),
                       static_cast<QWidget*>(w.EditCerca), static_cast<QWidget*>(w.ButtonAvantiGrid),
                       static_cast<QWidget*>(w.ButtonIndietro), static_cast<QWidget*>(w.ButtonSeguenti),
                       static_cast<QWidget*>(w.ListView1)})
        x->hide();
    if (host_.RichiestaLogout)
        w.Memo1->clear();

    for (QWidget* x : {static_cast<QWidget*>(shellRoom_.PanelMessaggioVetrina()), static_cast<QWidget*>(w.ImageCerca),
                       static_cast<QWidget*>(w.BtnConferma), static_cast<QWidget*>(w.ButtonInvio),
                       static_cast<QWidget*>(w.BtnNuovo), static_cast<QWidget*>(w.BtnModifica),
                       static_cast<QWidget*>(w.PanelImage)})
        x->hide();
    w.Image1->clearToWhite();
    w.LabelTitolo->hide();
}

// A long title (a list's name, its search and its page) is set smaller, on
// two lines if need be, rather than losing its ends under the title bar's keys.
void VideoHost::ImpostaTitolo(const QString& testo)
{
    QLabel* titolo = w_.LabelLabelTitolo;
    titolo->ensurePolished();   // the style's font (bold) before the first showing too
    QFont font = titolo->font();
    const auto entra = [&](int dimensione, bool dueRighe) {
        font.setPixelSize(dimensione);
        const QFontMetrics m(font);
        if (!dueRighe)
            return m.horizontalAdvance(testo) <= titolo->width();
        const QRect occupato = m.boundingRect(titolo->rect(), Qt::AlignCenter | Qt::TextWordWrap, testo);
        return occupato.width() <= titolo->width() && occupato.height() <= titolo->height();
    };
    int dimensione = kTitoloPiuGrande;
    while (dimensione > kTitoloUnaRiga && !entra(dimensione, false))
        --dimensione;
    if (!entra(dimensione, false)) {
        dimensione = kTitoloUnaRiga;
        while (dimensione > kTitoloPiuPiccolo && !entra(dimensione, true))
            --dimensione;
    }
    titolo->setStyleSheet(QStringLiteral("font-size: %1px;").arg(dimensione));
    titolo->setText(testo);
}

// The widgets only: the stream's model of the screen is the interpreter's.
void VideoHost::PulisciVideo()
{
    if (!v_.VideoPreparato)
        return;
    for (QLabel* riga : w_.LabelRiga)
        riga->clear();
    for (QLineEdit* campo : w_.EditCampo) {
        campo->clear();
        campo->hide();
    }
}

void VideoHost::StileVoceMenu(ClickableLabel* riga)
{
    riga->setClickable(false);
    riga->setCursor(Qt::ArrowCursor);
    const long long numero = MenuItemNumber(SS(riga->text()));
    QFont font = FontRiga();
    riga->setFont(font);
    if (numero > 0) {
        font.setBold(true);
        font.setUnderline(true);
        font.setPixelSize(font.pixelSize() + 2);
        riga->setFont(font);
        riga->setClickable(true);
        riga->setCursor(Qt::PointingHandCursor);
    }
}
