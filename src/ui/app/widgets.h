#pragma once
// Every widget of the one window, by the name it carries as objectName.
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class ClickableLabel;
class PictureBox;

struct Widgets {
    QWidget* Panel1 = nullptr;

    // Terminal login screen
    PictureBox* ImageControl1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* LabelButton1 = nullptr;
    QLabel* Label3 = nullptr;
    ClickableLabel* Label4 = nullptr;
    ClickableLabel* Label5 = nullptr;
    QLabel* LabelModalitaOperativa = nullptr;
    QPushButton* BtnCambiaModalita = nullptr;

    // Host screen
    QWidget* ImageZudezeHost = nullptr;
    QWidget* LabelTitolo = nullptr;
    QPushButton* BtnLogout = nullptr;
    QLabel* LabelLabelTitolo = nullptr;
    QPushButton* BtnEsci = nullptr;
    std::array<ClickableLabel*, 14> LabelRiga{};   // LabelRiga1..14
    std::array<QLineEdit*, 24> EditCampo{};        // EditCampo1..24
    QPushButton* BtnConferma = nullptr;
    QLabel* LabelBtnConferma = nullptr;
    QLineEdit* EditReadKbd = nullptr;    // takes the keys of a key request
    QPushButton* ButtonInvio = nullptr;
    QPushButton* BtnNuovo = nullptr;
    QPushButton* BtnModifica = nullptr;
    QPushButton* BtnPgdn = nullptr;
    QPushButton* BtnPgUp = nullptr;
    PictureBox* ImageCerca = nullptr;
    ClickableLabel* Label6 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* LabelCerca = nullptr;
    QLineEdit* EditCerca = nullptr;
    QPushButton* ButtonAvantiGrid = nullptr;
    QPushButton* ButtonIndietro = nullptr;
    QPushButton* ButtonSeguenti = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QListView* ListView1 = nullptr;
    QListWidget* ListBoxCat1 = nullptr;
    QWidget* PanelImage = nullptr;
    PictureBox* Image1 = nullptr;
    ClickableLabel* LabelImage = nullptr;

    // Showcase
    QWidget* PanelVetrina = nullptr;
    QWidget* InsegnaVetrina = nullptr;
    QLabel* TestoInsegnaVetrina = nullptr;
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
    QWidget* PanelCercaCliente = nullptr;

    // Message panel and wait panel
    QWidget* PanelMessaggio = nullptr;
    PictureBox* ImageClessidra = nullptr;
    QPlainTextEdit* MemoBox = nullptr;
    QWidget* PanelTastiMessaggio = nullptr;
    QPushButton* ButtonSi = nullptr;
    QLabel* LabelButtonSi = nullptr;
    QPushButton* ButtonNo = nullptr;
    QLabel* LabelButtonNo = nullptr;
    QPushButton* ButtonAnnulla = nullptr;
    QLabel* LabelButtonAnnulla = nullptr;
    QWidget* PanelMessaggioVetrina = nullptr;
    PictureBox* ImageMessaggioVetrina = nullptr;
    QLabel* LabelMessaggioVetrina = nullptr;

    // Settings and local data maintenance
    QWidget* RectangleImpostazioni = nullptr;
    QPushButton* BtnAggiornaDbLocale = nullptr;
    QLabel* LabelBtnAggiornaDBLocale = nullptr;
    QPushButton* BtnAggiornaImgArticoli = nullptr;
    QLabel* LabelBtnAggiornaImgArticoli = nullptr;
    QPushButton* BtnAggiornaImgVetrina = nullptr;
    QLabel* LabelBtnAggiornaImgVetrina = nullptr;
    QWidget* PanelMessaggioAggiornaVetrina = nullptr;

    // Article detail, colours and alternative codes
    QWidget* PanelDettaglio = nullptr;
    PictureBox* Imagedettaglio = nullptr;
    QWidget* PanelQtaColore = nullptr;
    QLineEdit* EditQtaColore = nullptr;
    QLabel* LabelQtaColore = nullptr;
    QPlainTextEdit* MemoNote = nullptr;
    QListWidget* ListBoxCodAlt = nullptr;
    QPushButton* BtnMettiCodalt = nullptr;
    QPushButton* BtnTogliCodAlt = nullptr;
    QPushButton* BtnNuovoCodAlt = nullptr;
    QTableWidget* StringGridCodAlt = nullptr;
    QListView* ListViewCodAlt = nullptr;

    // Advanced cart grid
    QWidget* PanelGridZudeze = nullptr;
    PictureBox* ImageCercaGrid = nullptr;
    PictureBox* ImageCercaNomeArt = nullptr;
    PictureBox* ImagePreferitiGrid = nullptr;
    PictureBox* ImgClessidraGrid = nullptr;
};

// Creates every widget as a child of `panel1`, with its name, caption,
// built-in picture and a design-time geometry for a 320 x 490 window.
void CostruisciWidget(Widgets& w, QWidget* panel1);
