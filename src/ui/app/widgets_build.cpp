/*
 * Builds every widget of the window into a Widgets struct through one call, CostruisciWidget. Each
 * builder places its widgets at fixed design-time rectangles on a 320 x 490 page. File-local
 * makers create, name and place a widget, then add what its kind needs: styled background, text,
 * no focus, a built-in picture or a caption label. The order in which the builders run fixes the
 * stacking: a sibling created later lies above earlier ones, so the showcase covers the terminal
 * screens and the message panels cover everything.
 */
#include "ui/app/widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "ui/app/widget_kinds.h"
#include "ui/app/host_list_view.h"

namespace {

// The parent owns the widget through Qt's object tree; the Latin-1 objectName lets it be found by
// name, for example by findChild or style-sheet selectors.
template <class T>
T* crea(QWidget* parent, const char* nome, const QRect& g)
{
    auto* x = new T(parent);
    x->setObjectName(QString::fromLatin1(nome));
    x->setGeometry(g);
    return x;
}

QWidget* pannello(QWidget* parent, const char* nome, const QRect& g)
{
    auto* p = crea<QWidget>(parent, nome, g);
    // Without this attribute a plain QWidget ignores style-sheet background rules.
    p->setAttribute(Qt::WA_StyledBackground);
    return p;
}

QLabel* etichetta(QWidget* parent, const char* nome, const QString& testo, const QRect& g)
{
    auto* l = crea<QLabel>(parent, nome, g);
    l->setText(testo);
    return l;
}

ClickableLabel* collegamento(QWidget* parent, const char* nome, const QString& testo, const QRect& g)
{
    auto* l = crea<ClickableLabel>(parent, nome, g);
    l->setText(testo);
    // The pointing hand marks the label as a link; costruisciVideoHost puts the arrow back on row
    // labels that are not clickable.
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QPushButton* pulsante(QWidget* parent, const char* nome, const QString& testo, const QRect& g)
{
    auto* b = crea<QPushButton>(parent, nome, g);
    b->setText(testo);
    // The button never takes keyboard focus, so clicking it leaves focus in the field being typed
    // in.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A button whose caption is a label of its own, so the caption can change
// without touching the button.
QPushButton* pulsanteDidascalia(QWidget* parent, const char* nome, const char* nomeDidascalia,
                                const QString& testo, const QRect& g, QLabel*& didascalia)
{
    auto* b = pulsante(parent, nome, QString(), g);
    // The caption covers the whole button, and mouse events pass through it, so a click on the
    // text presses the button.
    didascalia = etichetta(b, nomeDidascalia, testo, QRect(0, 0, g.width(), g.height()));
    didascalia->setAlignment(Qt::AlignCenter);
    didascalia->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

PictureBox* immagine(QWidget* parent, const char* nome, const QRect& g, const char* predefinita = nullptr)
{
    auto* i = crea<PictureBox>(parent, nome, g);
    // For example, predefinita "x.svg" becomes ":/pictures/x.svg".
    if (predefinita)
        i->setBuiltin(QStringLiteral(":/pictures/") + QString::fromLatin1(predefinita));
    return i;
}

QLineEdit* campo(QWidget* parent, const char* nome, const QRect& g)
{
    return crea<QLineEdit>(parent, nome, g);
}

// Shown as the text of Label4 on the terminal login screen and of Label6 on the host screen.
const char* const kWebProduttore = "www.doredar.example";

void costruisciLoginTerminale(Widgets& w, QWidget* p)
{
    // No built-in picture, so the box stays empty until one is set.
    w.ImageControl1 = immagine(p, "ImageControl1", QRect(110, 30, 100, 100));
    w.Label3 = etichetta(p, "Label3", QStringLiteral("Razide3000Doredar"), QRect(0, 140, 320, 26));
    w.Label3->setAlignment(Qt::AlignCenter);
    // Children's rectangles are relative to GroupBox1, so Edit1 at 100,28 lands at 120,200 on the
    // page.
    w.GroupBox1 = crea<QGroupBox>(p, "GroupBox1", QRect(20, 172, 280, 150));
    w.Label1 = etichetta(w.GroupBox1, "Label1", QStringLiteral("Utente:"), QRect(10, 28, 85, 28));
    w.Edit1 = campo(w.GroupBox1, "Edit1", QRect(100, 28, 170, 28));
    w.Label2 = etichetta(w.GroupBox1, "Label2", QStringLiteral("Password:"), QRect(10, 64, 85, 28));
    w.Edit2 = campo(w.GroupBox1, "Edit2", QRect(100, 64, 170, 28));
    w.Edit2->setEchoMode(QLineEdit::Password);
    // The caption label goes out through w.LabelButton1.
    w.Button1 = pulsanteDidascalia(w.GroupBox1, "Button1", "LabelButton1", QStringLiteral("Login"),
                                   QRect(100, 104, 170, 34), w.LabelButton1);
    w.Label5 = collegamento(p, "Label5", QStringLiteral("Impostazioni"), QRect(20, 332, 280, 26));
    w.Label5->setAlignment(Qt::AlignCenter);
    w.LabelModalitaOperativa = etichetta(p, "LabelModalitaOperativa", QString(), QRect(10, 372, 220, 26));
    w.BtnCambiaModalita = pulsante(p, "BtnCambiaModalita", QStringLiteral("Cambia"), QRect(236, 368, 74, 32));
    w.Label4 = collegamento(p, "Label4", QString::fromLatin1(kWebProduttore), QRect(0, 462, 320, 24));
    w.Label4->setAlignment(Qt::AlignCenter);
}

void costruisciVideoHost(Widgets& w, QWidget* p)
{
    // Everything built below with parent h is its child, so hiding this panel hides the whole host
    // screen at once.
    w.ImageZudezeHost = pannello(p, "ImageZudezeHost", QRect(0, 0, 320, 490));
    QWidget* h = w.ImageZudezeHost;
    w.Memo1 = crea<QPlainTextEdit>(h, "Memo1", QRect(5, 300, 310, 150));
    w.Memo1->setReadOnly(true);

    // The title bar has Logout on the left, a wrapped centred title between 76 and 244, and
    // Indietro on the right.
    w.LabelTitolo = pannello(h, "LabelTitolo", QRect(0, 0, 328, 34));
    w.BtnLogout = pulsante(w.LabelTitolo, "BtnLogout", QStringLiteral("Logout"), QRect(8, 4, 64, 27));
    w.LabelLabelTitolo = etichetta(w.LabelTitolo, "LabelLabelTitolo", QString(), QRect(76, 0, 168, 34));
    w.LabelLabelTitolo->setAlignment(Qt::AlignCenter);
    w.LabelLabelTitolo->setWordWrap(true);
    w.BtnEsci = pulsante(w.LabelTitolo, "BtnEsci", QStringLiteral("Indietro"), QRect(252, 4, 64, 27));

    // Fourteen rows, 24 pixels apart from y 39: row 1 at 39, row 14 at 39 + 13 x 24 = 351. The
    // names run LabelRiga1 to LabelRiga14, while the array index runs 0 to 13.
    for (int i = 0; i < 14; ++i) {
        const QByteArray nome = "LabelRiga" + QByteArray::number(i + 1);
        w.LabelRiga[i] = collegamento(h, nome.constData(), QString(), QRect(5, 39 + i * 24, 320, 17));
        // Rows start as plain text: not clickable, so taps fall through, and with the arrow cursor
        // instead of the link's hand.
        w.LabelRiga[i]->setClickable(false);
        w.LabelRiga[i]->setCursor(Qt::ArrowCursor);
    }
    // All 24 fields get the same rectangle, 80 x 25 at 5,39, so as built they lie on top of one
    // another; the names run EditCampo1 to EditCampo24.
    for (int i = 0; i < 24; ++i) {
        const QByteArray nome = "EditCampo" + QByteArray::number(i + 1);
        w.EditCampo[i] = campo(h, nome.constData(), QRect(5, 39, 80, 25));
        w.EditCampo[i]->setReadOnly(true);
    }
    w.BtnConferma = pulsanteDidascalia(h, "BtnConferma", "LabelBtnConferma", QStringLiteral("Conferma"),
                                       QRect(230, 350, 90, 32), w.LabelBtnConferma);
    // A 1 x 1, borderless, transparent, read-only field in the corner: practically invisible, and
    // its text cannot be changed by typing.
    w.EditReadKbd = campo(h, "EditReadKbd", QRect(0, 0, 1, 1));
    w.EditReadKbd->setReadOnly(true);
    w.EditReadKbd->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    // Avanti at x 130 sits on the row at y 350, with << at 10, >> at 66 and Conferma at 230.
    w.ButtonInvio = pulsante(h, "ButtonInvio", QStringLiteral("Avanti"), QRect(130, 350, 90, 32));
    w.BtnNuovo = pulsante(h, "BtnNuovo", QStringLiteral("Nuovo"), QRect(10, 390, 90, 32));
    w.BtnModifica = pulsante(h, "BtnModifica", QStringLiteral("Modifica"), QRect(110, 390, 90, 32));
    w.BtnPgUp = pulsante(h, "BtnPgUp", QStringLiteral("<<"), QRect(10, 350, 50, 32));
    w.BtnPgdn = pulsante(h, "BtnPgdn", QStringLiteral(">>"), QRect(66, 350, 50, 32));
    w.ImageCerca = immagine(h, "ImageCerca", QRect(286, 40, 28, 28), "magnifier.svg");
    w.Label6 = collegamento(h, "Label6", QString::fromLatin1(kWebProduttore), QRect(0, 462, 320, 24));
    w.Label6->setAlignment(Qt::AlignCenter);

    // Tables, lists and their search line lie over the host screen, which
    // shrinks to its title bar while they are shown.
    w.LabelCerca = etichetta(p, "LabelCerca", QStringLiteral("Cerca:"), QRect(5, 40, 60, 28));
    // The search line, like the grids below, has parent p and is created after the host panel, so
    // it lies above the host screen.
    w.EditCerca = campo(p, "EditCerca", QRect(66, 40, 214, 28));
    w.ButtonIndietro = pulsante(p, "ButtonIndietro", QStringLiteral("< Precedenti"), QRect(10, 440, 60, 32));
    w.ButtonAvantiGrid = pulsante(p, "ButtonAvantiGrid", QStringLiteral("Avanti"), QRect(130, 440, 60, 32));
    w.ButtonSeguenti = pulsante(p, "ButtonSeguenti", QStringLiteral("Seguenti >"), QRect(250, 440, 60, 32));

    // StringGrid1, ListView1 and ListBoxCat1 share the rectangle 0,74, 320 x 360, so they overlap;
    // of the three, ListBoxCat1 is created last and lies on top.
    w.StringGrid1 = crea<QTableWidget>(p, "StringGrid1", QRect(0, 74, 320, 360));
    // Cells cannot be edited and no headers are shown, so the grid shows bare rows of text.
    w.StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w.StringGrid1->horizontalHeader()->hide();
    w.StringGrid1->verticalHeader()->hide();
    w.ListView1 = crea<QListView>(p, "ListView1", QRect(0, 74, 320, 360));
    InstallHostList(w.ListView1);
    w.ListBoxCat1 = crea<QListWidget>(p, "ListBoxCat1", QRect(0, 74, 320, 360));

    // A child of the host panel, spanning x 160 to 315 and y 74 to 274, so it hides together with
    // the host screen.
    w.PanelImage = pannello(h, "PanelImage", QRect(160, 74, 155, 200));
    // A one-pixel inset inside the 155 x 200 panel: 1 + 153 + 1 by 1 + 198 + 1.
    w.Image1 = immagine(w.PanelImage, "Image1", QRect(1, 1, 153, 198));
    // Over the picture: the download offer, or nothing (a tap then enlarges the picture).
    w.LabelImage = collegamento(w.PanelImage, "LabelImage", QString(), w.Image1->geometry());
    // The label above took Image1's geometry, so it covers the picture exactly; created later, it
    // lies above the picture and receives taps first.
    w.LabelImage->setAlignment(Qt::AlignCenter);
    w.LabelImage->setWordWrap(true);
}

void costruisciLoginVetrina(Widgets& w, QWidget* v)
{
    // Occupies y 64 to 402, between the search strip (34 to 64) and the status bar at 402: the
    // same area as both picture pages and PanelCercaCliente.
    w.PanelLoginVetrina = pannello(v, "PanelLoginVetrina", QRect(0, 64, 320, 338));
    QWidget* p = w.PanelLoginVetrina;
    w.TitoloLoginVetrina = pannello(p, "TitoloLoginVetrina", QRect(0, 0, 320, 34));
    w.LabelTitoloLoginVetrina = etichetta(w.TitoloLoginVetrina, "LabelTitoloLoginVetrina", QStringLiteral("Login"),
                                          QRect(0, 0, 320, 34));
    w.LabelTitoloLoginVetrina->setAlignment(Qt::AlignCenter);
    // The 32-pixel X button ends at x 316, 4 pixels inside the right edge of the bar.
    w.BtnEsciLoginVetrina = pulsante(w.TitoloLoginVetrina, "BtnEsciLoginVetrina", QStringLiteral("X"),
                                     QRect(284, 3, 32, 28));
    w.LabelCodCliVetrina = etichetta(p, "LabelCodCliVetrina", QStringLiteral("Codice cliente:"), QRect(0, 56, 144, 30));
    w.EditCodCliVetrina = campo(p, "EditCodCliVetrina", QRect(160, 56, 150, 30));
    w.LabelPwdVetrina = etichetta(p, "LabelPwdVetrina", QStringLiteral("Password:"), QRect(0, 96, 144, 30));
    w.EditPwdVetrina = campo(p, "EditPwdVetrina", QRect(160, 96, 150, 30));
    w.EditPwdVetrina->setEchoMode(QLineEdit::Password);
    w.LabelSalvaPwdVetrina = etichetta(p, "LabelSalvaPwdVetrina", QStringLiteral("Salva password:"),
                                       QRect(0, 136, 144, 30));
    w.CheckBoxSalvaPwdVetrina = crea<QCheckBox>(p, "CheckBoxSalvaPwdVetrina", QRect(160, 136, 30, 30));
    w.BtnEntraVetrina = pulsante(p, "BtnEntraVetrina", QStringLiteral("Entra"), QRect(230, 136, 80, 30));
    // Right alignment puts each label's text against its field at x 160.
    for (QLabel* l : {w.LabelCodCliVetrina, w.LabelPwdVetrina, w.LabelSalvaPwdVetrina})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w.LabelRegistrati = collegamento(p, "LabelRegistrati", QStringLiteral("Registrazione"), QRect(10, 190, 300, 26));
    w.LabelRegistrati->setAlignment(Qt::AlignCenter);
    w.LabelPrivacy = etichetta(p, "LabelPrivacy", QString(), QRect(10, 226, 300, 60));
    w.LabelPrivacy->setWordWrap(true);
}

void costruisciPagineImmagini(Widgets& w, QWidget* v)
{
    // Row letters for the grid names: index i gets row righe[i / 3] and column i % 3 + 1. For
    // example, i = 4 gives ImgB2, and i = 9 gives ImgD1, the first picture of page 2.
    static const char* const righe = "ABCDEF";
    w.PanelImgVetrina1 = pannello(v, "PanelImgVetrina1", QRect(0, 64, 320, 338));
    w.PanelImgVetrina2 = pannello(v, "PanelImgVetrina2", QRect(0, 64, 320, 338));
    for (int i = 0; i < 18; ++i) {
        // Indices 0 to 8 go to page 1 and 9 to 17 to page 2: three rows of three per page.
        QWidget* pagina = i < 9 ? w.PanelImgVetrina1 : w.PanelImgVetrina2;
        const QByteArray nome = QByteArray("Img") + righe[i / 3] + QByteArray::number(i % 3 + 1);
        // Every grid picture starts hidden at 0,0 with the grid placeholder; the logos are created
        // afterwards and so lie above them.
        w.Img[i] = immagine(pagina, nome.constData(), QRect(0, 0, 90, 90), "grid_default.svg");
        w.Img[i]->hide();
    }
    w.ImageLogo1 = immagine(w.PanelImgVetrina1, "ImageLogo1", QRect(8, 8, 304, 321), "showcase_default.svg");
    // Unlike ImageLogo1, ImageLogo2 gets no built-in picture.
    w.ImageLogo2 = immagine(w.PanelImgVetrina2, "ImageLogo2", QRect(8, 8, 304, 321));
    // The link fills the page's bottom strip, y 306 to 338; created after the logo, which reaches
    // y 329, it lies above it where they overlap.
    w.Panel1AltreImmagini = collegamento(w.PanelImgVetrina1, "Panel1AltreImmagini", QStringLiteral("Immagini seguenti"),
                                         QRect(0, 306, 320, 32));
    w.Panel2AltreImmagini = collegamento(w.PanelImgVetrina2, "Panel2AltreImmagini",
                                         QStringLiteral("Immagini precedenti"), QRect(0, 306, 320, 32));
    for (QLabel* l : {static_cast<QLabel*>(w.Panel1AltreImmagini), static_cast<QLabel*>(w.Panel2AltreImmagini)})
        l->setAlignment(Qt::AlignCenter);
}

void costruisciVetrina(Widgets& w, QWidget* p)
{
    w.PanelVetrina = pannello(p, "PanelVetrina", QRect(0, 0, 320, 490));
    QWidget* v = w.PanelVetrina;

    w.InsegnaVetrina = pannello(v, "InsegnaVetrina", QRect(0, 0, 320, 34));
    w.TestoInsegnaVetrina = etichetta(w.InsegnaVetrina, "TestoInsegnaVetrina", QString(), QRect(0, 0, 320, 34));
    w.TestoInsegnaVetrina->setAlignment(Qt::AlignCenter);
    // The caption label goes out through w.LabelBtnLoginVetrina.
    w.BtnLoginVetrina = pulsanteDidascalia(w.InsegnaVetrina, "BtnLoginVetrina", "LabelBtnLoginVetrina",
                                           QStringLiteral("Login"), QRect(8, 3, 64, 27), w.LabelBtnLoginVetrina);
    w.BtnEsciVetrina = pulsante(w.InsegnaVetrina, "BtnEsciVetrina", QStringLiteral("Esci"), QRect(248, 3, 64, 27));

    w.LabelRicercheVetrina = pannello(v, "LabelRicercheVetrina", QRect(0, 34, 320, 30));
    // The two search links split the strip into halves, each with its text aligned to its outer
    // edge.
    w.LabelCercaCat1 = collegamento(w.LabelRicercheVetrina, "LabelCercaCat1", QString(), QRect(0, 0, 160, 30));
    w.LabelCercaCat2 = collegamento(w.LabelRicercheVetrina, "LabelCercaCat2", QString(), QRect(160, 0, 160, 30));
    w.LabelCercaCat1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    w.LabelCercaCat2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The picture pages are built before the login form, so the login form lies above them in the
    // rectangle they share.
    costruisciPagineImmagini(w, v);
    costruisciLoginVetrina(w, v);

    // The status bar (402 to 426) and the action bar (426 to 490) close the 490-pixel page.
    w.RectangleStatusVetrina = pannello(v, "RectangleStatusVetrina", QRect(0, 402, 320, 24));
    w.LabelStatusVetrina = etichetta(w.RectangleStatusVetrina, "LabelStatusVetrina", QString(), QRect(4, 0, 312, 24));

    w.AzioniVetrina = pannello(v, "AzioniVetrina", QRect(0, 426, 320, 64));
    // The action pictures are 64 high, filling the bar; each draws its SVG fitted inside its box.
    w.ImageCercaVetrina = immagine(w.AzioniVetrina, "ImageCercaVetrina", QRect(0, 0, 80, 64), "search.svg");
    w.ImageCarrelloVetrina = immagine(w.AzioniVetrina, "ImageCarrelloVetrina", QRect(80, 0, 80, 64), "cart.svg");
    w.ImagePreferitiVetrina = immagine(w.AzioniVetrina, "ImagePreferitiVetrina", QRect(128, 0, 64, 64),
                                       "favourites.svg");
    w.ImageOrdinaVetrina = immagine(w.AzioniVetrina, "ImageOrdinaVetrina", QRect(160, 0, 80, 64), "order.svg");
    w.ImageImpostazioniVetrina = immagine(w.AzioniVetrina, "ImageImpostazioniVetrina", QRect(240, 0, 80, 64),
                                          "settings.svg");
    // Each caption is a read-only, focus-less field at y 46 to 62, inside the 64-pixel bar and
    // over the lower part of the picture.
    w.EditCercaClienteOffline = campo(w.AzioniVetrina, "EditCercaClienteOffline", QRect(4, 46, 72, 16));
    w.EditCercaClienteOffline->setText(QStringLiteral("CLIENTE"));
    w.EditFunzioniOnline = campo(w.AzioniVetrina, "EditFunzioniOnline", QRect(132, 46, 56, 16));
    w.EditFunzioniOnline->setText(QStringLiteral("ON LINE"));
    for (QLineEdit* e : {w.EditCercaClienteOffline, w.EditFunzioniOnline}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignCenter);
        e->setFocusPolicy(Qt::NoFocus);
    }
    // Built last within the showcase, so it lies above both picture pages and the login form,
    // which share its rectangle.
    w.PanelCercaCliente = pannello(v, "PanelCercaCliente", QRect(0, 64, 320, 338));
}

void costruisciPannelliMessaggio(Widgets& w, QWidget* p)
{
    // At 130,215, the 60 x 60 panel is centred on the 320 x 490 page.
    w.PanelMessaggio = pannello(p, "PanelMessaggio", QRect(130, 215, 60, 60));
    QWidget* m = w.PanelMessaggio;
    w.ImageClessidra = immagine(m, "ImageClessidra", QRect(6, 6, 48, 48), "hourglass.svg");
    w.MemoBox = crea<QPlainTextEdit>(m, "MemoBox", QRect(0, 0, 60, 30));
    w.PanelTastiMessaggio = pannello(m, "PanelTastiMessaggio", QRect(0, 30, 60, 30));
    QWidget* t = w.PanelTastiMessaggio;
    w.ButtonSi = pulsanteDidascalia(t, "ButtonSi", "LabelButtonSi", QStringLiteral("Si"), QRect(0, 0, 20, 30),
                                    w.LabelButtonSi);
    w.ButtonNo = pulsanteDidascalia(t, "ButtonNo", "LabelButtonNo", QStringLiteral("No"), QRect(20, 0, 20, 30),
                                    w.LabelButtonNo);
    w.ButtonAnnulla = pulsanteDidascalia(t, "ButtonAnnulla", "LabelButtonAnnulla", QStringLiteral("Annulla"),
                                         QRect(40, 0, 20, 30), w.LabelButtonAnnulla);

    // Folded away until a question opens it.
    for (QWidget* x : {static_cast<QWidget*>(w.MemoBox), t, static_cast<QWidget*>(w.ButtonSi),
                       static_cast<QWidget*>(w.ButtonNo), static_cast<QWidget*>(w.ButtonAnnulla)})
        x->hide();

    // Created after every screen and after PanelMessaggio, so this wait panel lies above
    // everything.
    w.PanelMessaggioVetrina = pannello(p, "PanelMessaggioVetrina", QRect(101, 150, 117, 117));
    w.ImageMessaggioVetrina = immagine(w.PanelMessaggioVetrina, "ImageMessaggioVetrina", QRect(34, 8, 48, 48),
                                       "hourglass.svg");
    w.LabelMessaggioVetrina = etichetta(w.PanelMessaggioVetrina, "LabelMessaggioVetrina",
                                        QStringLiteral("Prego attendere ..."), QRect(4, 58, 109, 55));
    w.LabelMessaggioVetrina->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    w.LabelMessaggioVetrina->setWordWrap(true);
}

void costruisciImpostazioni(Widgets& w, QWidget* p)
{
    // Starts below a 34-pixel title, at y 34, and fills the remaining 456 pixels: 34 + 456 = 490.
    w.RectangleImpostazioni = pannello(p, "RectangleImpostazioni", QRect(0, 34, 320, 456));
    QWidget* r = w.RectangleImpostazioni;
    w.BtnAggiornaDbLocale = pulsanteDidascalia(r, "BtnAggiornaDbLocale", "LabelBtnAggiornaDBLocale",
                                               QStringLiteral("Aggiorna archivi locali"), QRect(20, 20, 280, 40),
                                               w.LabelBtnAggiornaDBLocale);
    w.BtnAggiornaImgArticoli = pulsanteDidascalia(r, "BtnAggiornaImgArticoli", "LabelBtnAggiornaImgArticoli",
                                                  QStringLiteral("Aggiorna immagini articoli"),
                                                  QRect(20, 70, 280, 40), w.LabelBtnAggiornaImgArticoli);
    w.BtnAggiornaImgVetrina = pulsanteDidascalia(r, "BtnAggiornaImgVetrina", "LabelBtnAggiornaImgVetrina",
                                                 QStringLiteral("Aggiorna immagini vetrina"),
                                                 QRect(20, 120, 280, 40), w.LabelBtnAggiornaImgVetrina);
    // A sibling of RectangleImpostazioni created after it, so it lies above the settings area
    // where the two overlap.
    w.PanelMessaggioAggiornaVetrina = pannello(p, "PanelMessaggioAggiornaVetrina", QRect(20, 200, 280, 80));
}

void costruisciDettaglio(Widgets& w, QWidget* p)
{
    w.PanelDettaglio = pannello(p, "PanelDettaglio", QRect(0, 34, 320, 456));
    QWidget* d = w.PanelDettaglio;
    // No built-in picture, so the box stays empty until a picture is set.
    w.Imagedettaglio = immagine(d, "Imagedettaglio", QRect(10, 10, 140, 140));
    w.MemoNote = crea<QPlainTextEdit>(d, "MemoNote", QRect(10, 300, 300, 80));
    // ListBoxCodAlt, StringGridCodAlt and ListViewCodAlt share the rectangle 10,160, 300 x 100, so
    // they overlap; the list view, created last, lies on top.
    w.ListBoxCodAlt = crea<QListWidget>(d, "ListBoxCodAlt", QRect(10, 160, 300, 100));
    w.BtnMettiCodalt = pulsante(d, "BtnMettiCodalt", QStringLiteral("Metti"), QRect(10, 266, 90, 28));
    w.BtnTogliCodAlt = pulsante(d, "BtnTogliCodAlt", QStringLiteral("Togli"), QRect(110, 266, 90, 28));
    w.BtnNuovoCodAlt = pulsante(d, "BtnNuovoCodAlt", QStringLiteral("Nuovo"), QRect(210, 266, 90, 28));
    w.StringGridCodAlt = crea<QTableWidget>(d, "StringGridCodAlt", QRect(10, 160, 300, 100));
    w.ListViewCodAlt = crea<QListView>(d, "ListViewCodAlt", QRect(10, 160, 300, 100));
    // Parented to p, not to PanelDettaglio, but with the same rectangle; created later, it covers
    // the detail panel.
    w.PanelQtaColore = pannello(p, "PanelQtaColore", QRect(0, 34, 320, 456));
    w.LabelQtaColore = etichetta(w.PanelQtaColore, "LabelQtaColore", QString(), QRect(10, 10, 140, 28));
    w.EditQtaColore = campo(w.PanelQtaColore, "EditQtaColore", QRect(160, 10, 150, 28));

    w.PanelGridZudeze = pannello(p, "PanelGridZudeze", QRect(0, 34, 320, 456));
    QWidget* g = w.PanelGridZudeze;
    w.ImageCercaGrid = immagine(g, "ImageCercaGrid", QRect(10, 4, 28, 28), "magnifier.svg");
    w.ImageCercaNomeArt = immagine(g, "ImageCercaNomeArt", QRect(44, 4, 28, 28), "magnifier.svg");
    w.ImagePreferitiGrid = immagine(g, "ImagePreferitiGrid", QRect(78, 4, 28, 28), "heart.svg");
    w.ImgClessidraGrid = immagine(g, "ImgClessidraGrid", QRect(112, 4, 28, 28), "hourglass.svg");
    // Hidden at build time; the other panels made in this builder are left visible.
    w.PanelGridZudeze->hide();
}

}  // namespace

void CostruisciWidget(Widgets& w, QWidget* panel1)
{
    // The root stays owned by the caller; every widget made below becomes one of its descendants.
    w.Panel1 = panel1;
    // Stacking order: the terminal login screen and the host screen lie
    // beneath the showcase; the shared panels float above everything.
    costruisciLoginTerminale(w, panel1);
    costruisciVideoHost(w, panel1);
    // Comes after the host screen, so the detail, quantity and grid panels lie above it, and
    // before the showcase, which covers them.
    costruisciDettaglio(w, panel1);
    costruisciVetrina(w, panel1);
    // Settings and then the message panels come after the showcase, so they lie above it.
    costruisciImpostazioni(w, panel1);
    costruisciPannelliMessaggio(w, panel1);
}
