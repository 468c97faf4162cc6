/*
 * Creates the showcase's widgets with fixed geometry on a 320-pixel-wide page. From the top come
 * the link strip, the two grid pages, the login panel, the status line and the action bar, while
 * the title-bar keys go on a separate parent. The login panel is created after the grid pages it
 * overlaps, and a Qt sibling created later stacks above earlier ones. BuildPictureNotice places
 * its panel on PanelImgVetrina1, so it must run after BuildShowcase.
 */
#include "ui/catalogue/showcase_widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/app/widget_factory.h"
#include "ui/app/widget_kinds.h"

namespace {

void buildLogin(ShowcaseWidgets& w, QWidget* v)
{
    // The panel spans y 64 to 402: below the 30-high link strip at y 34, and ending where the
    // status line begins.
    w.PanelLoginVetrina = MakePanel(v, "PanelLoginVetrina", QRect(0, 64, 320, 338));
    QWidget* p = w.PanelLoginVetrina;
    w.TitoloLoginVetrina = MakePanel(p, "TitoloLoginVetrina", QRect(0, 0, 320, 34));
    w.LabelTitoloLoginVetrina = MakeLabel(w.TitoloLoginVetrina, "LabelTitoloLoginVetrina", QStringLiteral("Login"),
                                          QRect(0, 0, 320, 34));
    w.LabelTitoloLoginVetrina->setAlignment(Qt::AlignCenter);
    w.BtnEsciLoginVetrina = MakeButton(w.TitoloLoginVetrina, "BtnEsciLoginVetrina", QStringLiteral("X"),
                                       QRect(284, 3, 32, 28));
    w.LabelCodCliVetrina = MakeLabel(p, "LabelCodCliVetrina", QStringLiteral("Codice cliente:"), QRect(0, 56, 144, 30));
    w.EditCodCliVetrina = MakeField(p, "EditCodCliVetrina", QRect(160, 56, 150, 30));
    w.LabelPwdVetrina = MakeLabel(p, "LabelPwdVetrina", QStringLiteral("Password:"), QRect(0, 96, 144, 30));
    w.EditPwdVetrina = MakeField(p, "EditPwdVetrina", QRect(160, 96, 150, 30));
    w.EditPwdVetrina->setEchoMode(QLineEdit::Password);
    w.LabelSalvaPwdVetrina = MakeLabel(p, "LabelSalvaPwdVetrina", QStringLiteral("Salva password:"),
                                       QRect(0, 136, 144, 30));
    // The checkbox has no text of its own; LabelSalvaPwdVetrina, to its left, describes it.
    w.CheckBoxSalvaPwdVetrina = MakeWidget<QCheckBox>(p, "CheckBoxSalvaPwdVetrina", QRect(160, 136, 30, 30));
    w.BtnEntraVetrina = MakeButton(p, "BtnEntraVetrina", QStringLiteral("Entra"), QRect(230, 136, 80, 30));
    for (QLabel* l : {w.LabelCodCliVetrina, w.LabelPwdVetrina, w.LabelSalvaPwdVetrina})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w.LabelRegistrati = MakeLink(p, "LabelRegistrati", QStringLiteral("Registrazione"), QRect(10, 190, 300, 26));
    w.LabelRegistrati->setAlignment(Qt::AlignCenter);
    // The privacy label is created empty and wraps whatever text it is given.
    w.LabelPrivacy = MakeLabel(p, "LabelPrivacy", QString(), QRect(10, 226, 300, 60));
    w.LabelPrivacy->setWordWrap(true);
}

void buildGridPages(ShowcaseWidgets& w, QWidget* v)
{
    static const char* const righe = "ABCDEF";
    w.PanelImgVetrina1 = MakePanel(v, "PanelImgVetrina1", QRect(0, 64, 320, 338));
    w.PanelImgVetrina2 = MakePanel(v, "PanelImgVetrina2", QRect(0, 64, 320, 338));
    // There are 18 pictures, 9 per page. Each name is a row letter (i / 3) plus a column (i % 3 +
    // 1): i = 4 gives "ImgB2" on page 1, and i = 9 gives "ImgD1" on page 2. All start at the
    // origin and hidden.
    for (int i = 0; i < 18; ++i) {
        QWidget* pagina = i < 9 ? w.PanelImgVetrina1 : w.PanelImgVetrina2;
        const QByteArray nome = QByteArray("Img") + righe[i / 3] + QByteArray::number(i % 3 + 1);
        w.Img[i] = MakePicture(pagina, nome.constData(), QRect(0, 0, 90, 90), "grid_default.svg");
        w.Img[i]->hide();
    }
    // Only the first page's logo gets a default picture; ImageLogo2 starts without one.
    w.ImageLogo1 = MakePicture(w.PanelImgVetrina1, "ImageLogo1", QRect(8, 8, 304, 321), "showcase_default.svg");
    w.ImageLogo2 = MakePicture(w.PanelImgVetrina2, "ImageLogo2", QRect(8, 8, 304, 321));
    // Each paging link fills the page's last 32 pixels: 306 + 32 = 338, the page height.
    w.Panel1AltreImmagini = MakeLink(w.PanelImgVetrina1, "Panel1AltreImmagini", QStringLiteral("Immagini seguenti"),
                                     QRect(0, 306, 320, 32));
    w.Panel2AltreImmagini = MakeLink(w.PanelImgVetrina2, "Panel2AltreImmagini",
                                     QStringLiteral("Immagini precedenti"), QRect(0, 306, 320, 32));
    for (QLabel* l : {static_cast<QLabel*>(w.Panel1AltreImmagini), static_cast<QLabel*>(w.Panel2AltreImmagini)})
        l->setAlignment(Qt::AlignCenter);
}

}  // namespace

void BuildShowcase(ShowcaseWidgets& w, QWidget* v, QWidget* titleBar)
{
    // The caption is a separate label, LabelBtnLoginVetrina, whose "Login" or "Logout" text
    // ShowcaseLogin uses as the login state.
    w.BtnLoginVetrina = MakeCaptionedButton(titleBar, "BtnLoginVetrina", "LabelBtnLoginVetrina",
                                            QStringLiteral("Login"), QRect(8, 3, 64, 27), w.LabelBtnLoginVetrina);
    w.BtnEsciVetrina = MakeButton(titleBar, "BtnEsciVetrina", QStringLiteral("Esci"), QRect(248, 3, 64, 27));

    w.LabelRicercheVetrina = MakePanel(v, "LabelRicercheVetrina", QRect(0, 34, 320, 30));
    // The strip is split into two 160-wide links, left- and right-aligned, both created without
    // text.
    w.LabelCercaCat1 = MakeLink(w.LabelRicercheVetrina, "LabelCercaCat1", QString(), QRect(0, 0, 160, 30));
    w.LabelCercaCat2 = MakeLink(w.LabelRicercheVetrina, "LabelCercaCat2", QString(), QRect(160, 0, 160, 30));
    w.LabelCercaCat1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    w.LabelCercaCat2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    buildGridPages(w, v);
    buildLogin(w, v);

    // The status line runs from y 402 to 426, where the 64-high action bar starts, ending at 490.
    w.RectangleStatusVetrina = MakePanel(v, "RectangleStatusVetrina", QRect(0, 402, 320, 24));
    w.LabelStatusVetrina = MakeLabel(w.RectangleStatusVetrina, "LabelStatusVetrina", QString(), QRect(4, 0, 312, 24));

    w.AzioniVetrina = MakePanel(v, "AzioniVetrina", QRect(0, 426, 320, 64));
    w.ImageCercaVetrina = MakePicture(w.AzioniVetrina, "ImageCercaVetrina", QRect(0, 0, 80, 64), "search.svg");
    w.ImageCarrelloVetrina = MakePicture(w.AzioniVetrina, "ImageCarrelloVetrina", QRect(80, 0, 80, 64), "cart.svg");
    w.ImagePreferitiVetrina = MakePicture(w.AzioniVetrina, "ImagePreferitiVetrina", QRect(128, 0, 64, 64),
                                          "favourites.svg");
    w.ImageOrdinaVetrina = MakePicture(w.AzioniVetrina, "ImageOrdinaVetrina", QRect(160, 0, 80, 64), "order.svg");
    w.ImageImpostazioniVetrina = MakePicture(w.AzioniVetrina, "ImageImpostazioniVetrina", QRect(240, 0, 80, 64),
                                             "settings.svg");
    // These read-only fields sit along the bottom of the search and favourites pictures. They
    // cannot take keyboard focus, and their fixed text is centred.
    w.EditCercaClienteOffline = MakeField(w.AzioniVetrina, "EditCercaClienteOffline", QRect(4, 46, 72, 16));
    w.EditCercaClienteOffline->setText(QStringLiteral("CLIENTE"));
    w.EditFunzioniOnline = MakeField(w.AzioniVetrina, "EditFunzioniOnline", QRect(132, 46, 56, 16));
    w.EditFunzioniOnline->setText(QStringLiteral("ON LINE"));
    for (QLineEdit* e : {w.EditCercaClienteOffline, w.EditFunzioniOnline}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignCenter);
        e->setFocusPolicy(Qt::NoFocus);
    }
}

void BuildPictureNotice(ShowcaseWidgets& w)
{
    // The notice is a child of the first grid page, so it is shown or hidden whenever that page
    // is.
    w.PanelMessaggioAggiornaVetrina =
            MakePanel(w.PanelImgVetrina1, "PanelMessaggioAggiornaVetrina", QRect(20, 200, 280, 80));
    QWidget* m = w.PanelMessaggioAggiornaVetrina;
    w.LabelMessaggioAggiornaVetrina = MakeLabel(m, "LabelMessaggioAggiornaVetrina", QString(), QRect(6, 4, 268, 48));
    w.LabelMessaggioAggiornaVetrina->setWordWrap(true);
    w.LabelChiudiMessaggioAggiornaVetrina =
            MakeLink(m, "LabelChiudiMessaggioAggiornaVetrina", QStringLiteral("Visualizza vetrina (non aggiornata)"),
                     QRect(6, 52, 268, 24));
    w.LabelChiudiMessaggioAggiornaVetrina->setAlignment(Qt::AlignCenter);
}
