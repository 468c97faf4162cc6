#include "ui/app/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/app/widget_factory.h"
#include "ui/app/widget_kinds.h"

void BuildModeLine(ShellWidgets& w, QWidget* p)
{
    w.LabelModalitaOperativa = MakeLabel(p, "LabelModalitaOperativa", QStringLiteral("Modalità operativa: FUORI SEDE"),
                                         QRect(10, 372, 236, 26));
    w.BtnCambiaModalita = MakeButton(p, "BtnCambiaModalita", QStringLiteral("Cambia"), QRect(236, 368, 74, 32));
}

void BuildShowcasePage(ShellWidgets& w, QWidget* p)
{
    w.PanelVetrina = MakePanel(p, "PanelVetrina", QRect(0, 0, 320, 490));
    QWidget* v = w.PanelVetrina;

    w.InsegnaVetrina = MakePanel(v, "InsegnaVetrina", QRect(0, 0, 320, 34));
    w.TestoInsegnaVetrina = MakeLabel(w.InsegnaVetrina, "TestoInsegnaVetrina", QString(), QRect(0, 0, 320, 34));
    w.TestoInsegnaVetrina->setAlignment(Qt::AlignCenter);
}

namespace {

// A password edit shows dots; the eye at its end shows the password until
// it is pressed again.
void Masked(QLineEdit* e)
{
    e->setEchoMode(QLineEdit::Password);
    QAction* mostra = e->addAction(QIcon(QStringLiteral(":/pictures/eye.svg")), QLineEdit::TrailingPosition);
    mostra->setObjectName(e->objectName() + QStringLiteral("Mostra"));
    mostra->setCheckable(true);
    // The eye's button carries the same name, for whoever looks for it on the screen.
    for (QObject* o : mostra->associatedObjects()) {
        if (o != e && o->isWidgetType())
            o->setObjectName(mostra->objectName());
    }
    QObject::connect(mostra, &QAction::toggled, e, [e](bool visibile) {
        e->setEchoMode(visibile ? QLineEdit::Normal : QLineEdit::Password);
    });
}

}  // namespace

void BuildSettings(ShellWidgets& w, QWidget* p)
{
    w.RectangleImpostazioni = MakePanel(p, "RectangleImpostazioni", QRect(0, 34, 320, 254));
    QWidget* r = w.RectangleImpostazioni;
    struct Riga {
        QLabel** etichetta;
        const char* nomeEtichetta;
        const char* testo;
        QLineEdit** campo;
        const char* nomeCampo;
        int larghezza;  // what the profile's field holds
    };
    const Riga righe[] = {
        {&w.LabelServer, "LabelServer", "Server:", &w.EditServer, "EditServer", 30},
        {&w.LabelIP, "LabelIP", "Indirizzo IP:", &w.EditIP, "EditIP", 16},
        {&w.LabelUtente, "LabelUtente", "Utente sistema:", &w.EditUtente, "EditUtente", 20},
        {&w.LabelPassword, "LabelPassword", "Password sistema:", &w.EditPassword, "EditPassword", 20},
        {&w.LabelUtenteZudeze, "LabelUtenteZudeze", "Utente zudeze:", &w.EditUtenteZudeze, "EditUtenteZudeze", 20},
        {&w.LabelPasswordZudeze, "LabelPasswordZudeze", "Password zudeze:", &w.EditPasswordZudeze,
         "EditPasswordZudeze", 20},
        {&w.LabelConnessioneAttiva, "LabelConnessioneAttiva", "Connessione attiva:", nullptr, nullptr, 0},
        {&w.LabelIPInterno, "LabelIPInterno", "IP host interno:", &w.EditIPInterno, "EditIPInterno", 16},
        {&w.LabelFattoreScalaVideo, "LabelFattoreScalaVideo", "Fattore scala video[1..3]:", &w.EditFattoreScalaVideo,
         "EditFattoreScalaVideo", 4},
        {&w.LabelNrScaricoFoto, "LabelNrScaricoFoto", "Nr.scarico foto grid:", &w.EditNrScaricoFoto,
         "EditNrScaricoFoto", 1},
        {&w.LabelScaricoAut, "LabelScaricoAut", "Scarico automatico foto:", &w.EditScaricoAut, "EditScaricoAut", 1},
    };
    int y = 0;
    for (const Riga& riga : righe) {
        *riga.etichetta = MakeLabel(r, riga.nomeEtichetta, QString::fromUtf8(riga.testo), QRect(0, y, 320, 22));
        (*riga.etichetta)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (riga.campo) {
            *riga.campo = MakeField(*riga.etichetta, riga.nomeCampo, QRect(178, 0, 138, 21));
            (*riga.campo)->setMaxLength(riga.larghezza);
        }
        y += 22;
    }
    w.CheckBoxConnessioneAttiva =
            MakeWidget<QCheckBox>(w.LabelConnessioneAttiva, "CheckBoxConnessioneAttiva", QRect(178, 0, 21, 21));
    // Only the box itself: a tap on the empty space beside it would not check it.
    w.CheckBoxConnessioneAttiva->resize(w.CheckBoxConnessioneAttiva->sizeHint().width(), 21);
    Masked(w.EditPassword);
    Masked(w.EditPasswordZudeze);
    r->hide();

    // The maintenance buttons go under the settings when they are opened from the showcase.
    w.BtnAggiornaDbLocale = MakeCaptionedButton(p, "BtnAggiornaDbLocale", "LabelBtnAggiornaDBLocale",
                                                QStringLiteral("Aggiorna database locale"), QRect(20, 300, 280, 40),
                                               w.LabelBtnAggiornaDBLocale);
    w.BtnAggiornaImgArticoli = MakeCaptionedButton(p, "BtnAggiornaImgArticoli", "LabelBtnAggiornaImgArticoli",
                                                   QStringLiteral("Aggiorna immagini articoli"),
                                                  QRect(20, 390, 280, 40), w.LabelBtnAggiornaImgArticoli);
    w.BtnAggiornaImgVetrina = MakeCaptionedButton(p, "BtnAggiornaImgVetrina", "LabelBtnAggiornaImgVetrina",
                                                  QStringLiteral("Aggiorna immagini vetrina"),
                                                 QRect(20, 345, 280, 40), w.LabelBtnAggiornaImgVetrina);
    for (QWidget* x : {w.BtnAggiornaDbLocale, w.BtnAggiornaImgArticoli, w.BtnAggiornaImgVetrina})
        x->hide();
    w.PanelMessaggioAggiornaVetrina = MakePanel(p, "PanelMessaggioAggiornaVetrina", QRect(20, 200, 280, 80));
    QWidget* m = w.PanelMessaggioAggiornaVetrina;
    w.LabelMessaggioAggiornaVetrina = MakeLabel(m, "LabelMessaggioAggiornaVetrina", QString(), QRect(6, 4, 268, 48));
    w.LabelMessaggioAggiornaVetrina->setWordWrap(true);
    w.LabelChiudiMessaggioAggiornaVetrina =
            MakeLink(m, "LabelChiudiMessaggioAggiornaVetrina", QStringLiteral("Visualizza vetrina (non aggiornata)"),
                     QRect(6, 52, 268, 24));
    w.LabelChiudiMessaggioAggiornaVetrina->setAlignment(Qt::AlignCenter);
}

void BuildMessagePanels(ShellWidgets& w, QWidget* p)
{
    w.PanelMessaggio = MakePanel(p, "PanelMessaggio", QRect(130, 215, 60, 60));
    QWidget* m = w.PanelMessaggio;
    w.ImageClessidra = MakePicture(m, "ImageClessidra", QRect(6, 6, 48, 48), "hourglass.svg");
    w.MemoBox = MakeWidget<QPlainTextEdit>(m, "MemoBox", QRect(0, 0, 60, 30));
    w.PanelTastiMessaggio = MakePanel(m, "PanelTastiMessaggio", QRect(0, 30, 60, 30));
    QWidget* t = w.PanelTastiMessaggio;
    w.ButtonSi = MakeCaptionedButton(t, "ButtonSi", "LabelButtonSi", QStringLiteral("Si"), QRect(0, 0, 20, 30),
                                     w.LabelButtonSi);
    w.ButtonNo = MakeCaptionedButton(t, "ButtonNo", "LabelButtonNo", QStringLiteral("No"), QRect(20, 0, 20, 30),
                                     w.LabelButtonNo);
    w.ButtonAnnulla = MakeCaptionedButton(t, "ButtonAnnulla", "LabelButtonAnnulla", QStringLiteral("Annulla"),
                                          QRect(40, 0, 20, 30), w.LabelButtonAnnulla);

    // Folded away until a question opens it.
    for (QWidget* x : {static_cast<QWidget*>(w.MemoBox), t, static_cast<QWidget*>(w.ButtonSi),
         static_cast<QWidget*>(w.ButtonNo), static_cast<QWidget*>(w.ButtonAnnulla)})
        x->hide();

    w.PanelMessaggioVetrina = MakePanel(p, "PanelMessaggioVetrina", QRect(101, 150, 117, 117));
    w.ImageMessaggioVetrina = MakePicture(w.PanelMessaggioVetrina, "ImageMessaggioVetrina", QRect(34, 8, 48, 48),
                                          "hourglass.svg");
    w.LabelMessaggioVetrina = MakeLabel(w.PanelMessaggioVetrina, "LabelMessaggioVetrina",
                                        QStringLiteral("Prego attendere ..."), QRect(4, 58, 109, 55));
    w.LabelMessaggioVetrina->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    w.LabelMessaggioVetrina->setWordWrap(true);
}
