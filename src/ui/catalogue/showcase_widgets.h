#pragma once
// The showcase's widgets: its title-bar keys, the brand and category links,
// the two picture-grid pages, the login panel, the status line and the
// action bar.
#include <array>

#include "ui/app/widget_fwd.h"

struct ShowcaseWidgets {
    QPushButton* BtnLoginVetrina = nullptr;
    QLabel* LabelBtnLoginVetrina = nullptr;
    QPushButton* BtnEsciVetrina = nullptr;
    QWidget* LabelRicercheVetrina = nullptr;
    ClickableLabel* LabelCercaCat1 = nullptr;
    ClickableLabel* LabelCercaCat2 = nullptr;

    QWidget* PanelLoginVetrina = nullptr;
    QWidget* TitoloLoginVetrina = nullptr;
    QLabel* LabelTitoloLoginVetrina = nullptr;
    QPushButton* BtnEsciLoginVetrina = nullptr;
    QLabel* LabelCodCliVetrina = nullptr;
    QLineEdit* EditCodCliVetrina = nullptr;
    QLabel* LabelPwdVetrina = nullptr;
    QLineEdit* EditPwdVetrina = nullptr;
    QLabel* LabelSalvaPwdVetrina = nullptr;
    QCheckBox* CheckBoxSalvaPwdVetrina = nullptr;
    QPushButton* BtnEntraVetrina = nullptr;
    ClickableLabel* LabelRegistrati = nullptr;
    QLabel* LabelPrivacy = nullptr;

    QWidget* PanelImgVetrina1 = nullptr;
    QWidget* PanelImgVetrina2 = nullptr;
    std::array<PictureBox*, 18> Img{};   // ImgA1..ImgC3 on page 1, ImgD1..ImgF3 on page 2
    PictureBox* ImageLogo1 = nullptr;
    PictureBox* ImageLogo2 = nullptr;
    ClickableLabel* Panel1AltreImmagini = nullptr;
    ClickableLabel* Panel2AltreImmagini = nullptr;
    QWidget* RectangleStatusVetrina = nullptr;
    QLabel* LabelStatusVetrina = nullptr;

    QWidget* AzioniVetrina = nullptr;
    PictureBox* ImageCercaVetrina = nullptr;
    PictureBox* ImageCarrelloVetrina = nullptr;
    PictureBox* ImagePreferitiVetrina = nullptr;
    PictureBox* ImageOrdinaVetrina = nullptr;
    PictureBox* ImageImpostazioniVetrina = nullptr;
    QLineEdit* EditCercaClienteOffline = nullptr;
    QLineEdit* EditFunzioniOnline = nullptr;

    // The warning of newer grid pictures on the host
    QWidget* PanelMessaggioAggiornaVetrina = nullptr;
    QLabel* LabelMessaggioAggiornaVetrina = nullptr;
    ClickableLabel* LabelChiudiMessaggioAggiornaVetrina = nullptr;
};

// Fills the showcase page; the title-bar keys go on `titleBar`.
void BuildShowcase(ShowcaseWidgets& w, QWidget* page, QWidget* titleBar);
// The warning of newer grid pictures, built with the screens that start
// hidden: it lies on the first grid page, and goes and comes with it.
void BuildPictureNotice(ShowcaseWidgets& w);
