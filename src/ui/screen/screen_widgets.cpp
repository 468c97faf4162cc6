/*
 * Builds the terminal face's widgets into a TerminalWidgets record, each at a fixed place in a
 * 320-pixel-wide layout, through the widget factory's Make helpers, which also give each widget
 * its object name. BuildTerminalLogin fills the login screen. BuildHostScreen fills the
 * host-screen panel with its title bar, 14 row labels, 24 field edits and keys. It puts the search
 * line, the table and the lists on the parent beside that panel, not inside it. BuildSettings
 * makes the profile rows and the maintenance keys, all hidden. These functions only create and
 * place widgets; showing, hiding and later layout are left to whoever holds the record.
 */
#include "ui/screen/screen_widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "ui/app/widget_factory.h"
#include "ui/app/widget_kinds.h"
#include "ui/screen/host_list_view.h"

namespace {

// The text of both the login screen's Label4 and the host screen's Label6, read as Latin-1.
const char* const kWebProduttore = "www.doredar.example";

// Places the operating-mode line and its Cambia key on the login screen, between y 368 and 400;
// the settings screen's layout may later move both beside its maintenance keys.
void buildModeLine(TerminalWidgets& w, QWidget* p)
{
    w.LabelModalitaOperativa = MakeLabel(p, "LabelModalitaOperativa", QStringLiteral("Modalità operativa: FUORI SEDE"),
                                         QRect(10, 372, 236, 26));
    w.BtnCambiaModalita = MakeButton(p, "BtnCambiaModalita", QStringLiteral("Cambia"), QRect(236, 368, 74, 32));
}

}  // namespace

void BuildTerminalLogin(TerminalWidgets& w, QWidget* p)
{
    w.ImageControl1 = MakePicture(p, "ImageControl1", QRect(110, 30, 100, 100));
    w.Label3 = MakeLabel(p, "Label3", QStringLiteral("Razide3000Doredar"), QRect(0, 140, 320, 26));
    w.Label3->setAlignment(Qt::AlignCenter);
    w.GroupBox1 = MakeWidget<QGroupBox>(p, "GroupBox1", QRect(20, 172, 280, 150));
    w.Label1 = MakeLabel(w.GroupBox1, "Label1", QStringLiteral("Utente:"), QRect(10, 28, 85, 28));
    w.Edit1 = MakeField(w.GroupBox1, "Edit1", QRect(100, 28, 170, 28));
    w.Label2 = MakeLabel(w.GroupBox1, "Label2", QStringLiteral("Password:"), QRect(10, 64, 85, 28));
    w.Edit2 = MakeField(w.GroupBox1, "Edit2", QRect(100, 64, 170, 28));
    // Edit2 shows dots for the login password and, unlike the settings' password edits, gets no
    // eye to reveal it.
    w.Edit2->setEchoMode(QLineEdit::Password);
    w.Button1 = MakeCaptionedButton(w.GroupBox1, "Button1", "LabelButton1", QStringLiteral("Login"),
                                    QRect(100, 104, 170, 34), w.LabelButton1);
    w.Label5 = MakeLink(p, "Label5", QStringLiteral("Impostazioni"), QRect(20, 332, 280, 26));
    w.Label5->setAlignment(Qt::AlignCenter);
    buildModeLine(w, p);
    w.Label4 = MakeLink(p, "Label4", QString::fromLatin1(kWebProduttore), QRect(0, 462, 320, 24));
    w.Label4->setAlignment(Qt::AlignCenter);
}

void BuildHostScreen(TerminalWidgets& w, QWidget* p)
{
    // The host screen's panel covers the whole 320 by 490 face, and every host-screen widget below
    // is its child, so hiding this panel hides all of them at once.
    w.ImageZudezeHost = MakePanel(p, "ImageZudezeHost", QRect(0, 0, 320, 490));
    QWidget* h = w.ImageZudezeHost;
    // Memo1 is read-only, so the log can be read but not typed into.
    w.Memo1 = MakeWidget<QPlainTextEdit>(h, "Memo1", QRect(5, 300, 310, 150));
    w.Memo1->setReadOnly(true);

    // The title bar is 34 pixels high, the same as ScreenGeometry's default AltezzaTitolo, so the
    // first row label at y 39 lies just below it.
    w.LabelTitolo = MakePanel(h, "LabelTitolo", QRect(0, 0, 328, 34));
    w.BtnLogout = MakeButton(w.LabelTitolo, "BtnLogout", QStringLiteral("Logout"), QRect(8, 4, 64, 27));
    w.LabelLabelTitolo = MakeLabel(w.LabelTitolo, "LabelLabelTitolo", QString(), QRect(76, 0, 168, 34));
    w.LabelLabelTitolo->setAlignment(Qt::AlignCenter);
    w.LabelLabelTitolo->setWordWrap(true);
    w.BtnEsci = MakeButton(w.LabelTitolo, "BtnEsci", QStringLiteral("Indietro"), QRect(252, 4, 64, 27));

    // Each of the 14 row labels is 24 pixels below the previous one, starting at y 39. Each starts
    // unclickable, with an arrow cursor, so a row acts as a link only once something makes it
    // clickable.
    for (int i = 0; i < 14; ++i) {
        const QByteArray nome = "LabelRiga" + QByteArray::number(i + 1);
        w.LabelRiga[i] = MakeLink(h, nome.constData(), QString(), QRect(5, 39 + i * 24, 320, 17));
        w.LabelRiga[i]->setClickable(false);
        w.LabelRiga[i]->setCursor(Qt::ArrowCursor);
    }
    // All 24 field edits are made at one shared 80-by-25 rectangle and read-only; nothing here
    // spreads them over the rows.
    for (int i = 0; i < 24; ++i) {
        const QByteArray nome = "EditCampo" + QByteArray::number(i + 1);
        w.EditCampo[i] = MakeField(h, nome.constData(), QRect(5, 39, 80, 25));
        w.EditCampo[i]->setReadOnly(true);
    }
    w.BtnConferma = MakeCaptionedButton(h, "BtnConferma", "LabelBtnConferma", QStringLiteral("Conferma"),
                                        QRect(230, 350, 90, 32), w.LabelBtnConferma);
    // EditReadKbd is one pixel square at the corner, with no border or background, so it can take
    // keyboard focus without being seen.
    w.EditReadKbd = MakeField(h, "EditReadKbd", QRect(0, 0, 1, 1));
    w.EditReadKbd->setReadOnly(true);
    w.EditReadKbd->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    w.ButtonInvio = MakeButton(h, "ButtonInvio", QStringLiteral("Avanti"), QRect(130, 350, 90, 32));
    w.BtnNuovo = MakeButton(h, "BtnNuovo", QStringLiteral("Nuovo"), QRect(10, 390, 90, 32));
    w.BtnModifica = MakeButton(h, "BtnModifica", QStringLiteral("Modifica"), QRect(110, 390, 90, 32));
    // The << and >> keys share the row at y 350 with Avanti and Conferma, at x 10 and 66.
    w.BtnPgUp = MakeButton(h, "BtnPgUp", QStringLiteral("<<"), QRect(10, 350, 50, 32));
    w.BtnPgdn = MakeButton(h, "BtnPgdn", QStringLiteral(">>"), QRect(66, 350, 50, 32));
    w.ImageCerca = MakePicture(h, "ImageCerca", QRect(286, 40, 28, 28), "magnifier.svg");
    w.Label6 = MakeLink(h, "Label6", QString::fromLatin1(kWebProduttore), QRect(0, 462, 320, 24));
    w.Label6->setAlignment(Qt::AlignCenter);

    // Tables, lists and their search line lie over the host screen, which
    // shrinks to its title bar while they are shown.
    w.LabelCerca = MakeLabel(p, "LabelCerca", QStringLiteral("Cerca:"), QRect(5, 40, 60, 28));
    // The search field runs from just after the Cerca label to just short of the magnifier at x
    // 286, both at y 40.
    w.EditCerca = MakeField(p, "EditCerca", QRect(66, 40, 214, 28));
    // The table's three paging keys share the row at y 440, just below the 360-pixel-high table
    // area that starts at y 74.
    w.ButtonIndietro = MakeButton(p, "ButtonIndietro", QStringLiteral("< Precedenti"), QRect(10, 440, 60, 32));
    w.ButtonAvantiGrid = MakeButton(p, "ButtonAvantiGrid", QStringLiteral("Avanti"), QRect(130, 440, 60, 32));
    w.ButtonSeguenti = MakeButton(p, "ButtonSeguenti", QStringLiteral("Seguenti >"), QRect(250, 440, 60, 32));

    // StringGrid1, ListView1 and ListBoxCat1 take the same rectangle, so whichever is shown fills
    // the same place. The table allows no editing and shows no headers: it only displays rows and
    // takes taps.
    w.StringGrid1 = MakeWidget<QTableWidget>(p, "StringGrid1", QRect(0, 74, 320, 360));
    w.StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w.StringGrid1->horizontalHeader()->hide();
    w.StringGrid1->verticalHeader()->hide();
    w.ListView1 = MakeWidget<QListView>(p, "ListView1", QRect(0, 74, 320, 360));
    InstallHostList(w.ListView1);
    w.ListBoxCat1 = MakeWidget<QListWidget>(p, "ListBoxCat1", QRect(0, 74, 320, 360));

    // The picture panel takes the right half of the host screen, from y 74 to 274. Image1 is inset
    // by one pixel on each side, so the panel shows as a border around it.
    w.PanelImage = MakePanel(h, "PanelImage", QRect(160, 74, 155, 200));
    w.Image1 = MakePicture(w.PanelImage, "Image1", QRect(1, 1, 153, 198));
    // Over the picture: the download offer, or nothing (a tap then enlarges the picture).
    w.LabelImage = MakeLink(w.PanelImage, "LabelImage", QString(), w.Image1->geometry());
    // Because the label copies Image1's geometry, it covers exactly the picture. Its text is
    // centred and wrapped to fit the 153-pixel width.
    w.LabelImage->setAlignment(Qt::AlignCenter);
    w.LabelImage->setWordWrap(true);
}

void BuildCustomerSearch(TerminalWidgets& w, QWidget* p)
{
    // Only the empty panel is made here, 338 pixels high from y 64, on the parent page.
    w.PanelCercaCliente = MakePanel(p, "PanelCercaCliente", QRect(0, 64, 320, 338));
}

namespace {

// A password edit shows dots; the eye at its end shows the password until
// it is pressed again.
void Masked(QLineEdit* e)
{
    // The eye action sits at the edit's trailing end. It is checkable, so each press flips its
    // state, and the toggled signal below switches the echo mode to match.
    e->setEchoMode(QLineEdit::Password);
    QAction* mostra = e->addAction(QIcon(QStringLiteral(":/pictures/eye.svg")), QLineEdit::TrailingPosition);
    mostra->setObjectName(e->objectName() + QStringLiteral("Mostra"));
    mostra->setCheckable(true);
    // The eye's button carries the same name, for whoever looks for it on the screen.
    for (QObject* o : mostra->associatedObjects()) {
        // The edit itself is among the action's associated objects and keeps its own name; only
        // other widgets tied to the action are renamed.
        if (o != e && o->isWidgetType())
            o->setObjectName(mostra->objectName());
    }
    // The edit is the connection's context, so the connection ends when the edit is destroyed.
    QObject::connect(mostra, &QAction::toggled, e, [e](bool visibile) {
        e->setEchoMode(visibile ? QLineEdit::Normal : QLineEdit::Password);
    });
}

}  // namespace

void BuildSettings(TerminalWidgets& w, QWidget* p)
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
    // One entry per row, in screen order. The Connessione attiva row has no edit; its check box is
    // added after the loop.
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
    // Rows are stacked 22 pixels apart from the panel's top, so the eleven rows fill 242 of its
    // 254 pixels.
    int y = 0;
    for (const Riga& riga : righe) {
        *riga.etichetta = MakeLabel(r, riga.nomeEtichetta, QString::fromUtf8(riga.testo), QRect(0, y, 320, 22));
        (*riga.etichetta)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Each edit is a child of its row's label, at x 178, so moving or hiding the label carries
        // the edit with it. setMaxLength limits typing to what the profile field holds, for
        // example 16 characters for an address.
        if (riga.campo) {
            *riga.campo = MakeField(*riga.etichetta, riga.nomeCampo, QRect(178, 0, 138, 21));
            (*riga.campo)->setMaxLength(riga.larghezza);
        }
        y += 22;
    }
    // The check box is also a child of its row's label, at the same x 178 as the edits.
    w.CheckBoxConnessioneAttiva =
            MakeWidget<QCheckBox>(w.LabelConnessioneAttiva, "CheckBoxConnessioneAttiva", QRect(178, 0, 21, 21));
    // Only the box itself: a tap on the empty space beside it would not check it.
    w.CheckBoxConnessioneAttiva->resize(w.CheckBoxConnessioneAttiva->sizeHint().width(), 21);
    // Only the two password edits get the eye.
    Masked(w.EditPassword);
    Masked(w.EditPasswordZudeze);
    // The settings panel starts hidden.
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
    // The three maintenance keys are made on the parent, not inside the settings panel, at fixed
    // places: database at y 300, showcase pictures at 345, article pictures at 390. All three
    // start hidden.
    for (QWidget* x : {w.BtnAggiornaDbLocale, w.BtnAggiornaImgArticoli, w.BtnAggiornaImgVetrina})
        x->hide();
}
