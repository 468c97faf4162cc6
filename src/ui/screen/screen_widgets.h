#pragma once
// The terminal face's widgets: the terminal login screen, the host screen
// with its rows, fields and keys, the tables and lists that lie over it, and
// the picture panel.
#include <array>

#include "ui/app/widget_fwd.h"

struct TerminalWidgets {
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
    QLabel* LabelModalitaOperativa = nullptr;  // the operating-mode line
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
    QPlainTextEdit* Memo1 = nullptr;     // the diagnostic log

    // Tables and lists, with their search line
    QLabel* LabelCerca = nullptr;
    QLineEdit* EditCerca = nullptr;
    QPushButton* ButtonAvantiGrid = nullptr;
    QPushButton* ButtonIndietro = nullptr;
    QPushButton* ButtonSeguenti = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QListView* ListView1 = nullptr;
    QListWidget* ListBoxCat1 = nullptr;
    QWidget* PanelCercaCliente = nullptr;

    // Picture panel
    QWidget* PanelImage = nullptr;
    PictureBox* Image1 = nullptr;
    ClickableLabel* LabelImage = nullptr;

    // Settings, shown on the host screen: one row per profile field, each a
    // label holding its edit
    QWidget* RectangleImpostazioni = nullptr;
    QLabel* LabelServer = nullptr;
    QLineEdit* EditServer = nullptr;
    QLabel* LabelIP = nullptr;
    QLineEdit* EditIP = nullptr;
    QLabel* LabelUtente = nullptr;
    QLineEdit* EditUtente = nullptr;
    QLabel* LabelPassword = nullptr;
    QLineEdit* EditPassword = nullptr;
    QLabel* LabelUtenteZudeze = nullptr;
    QLineEdit* EditUtenteZudeze = nullptr;
    QLabel* LabelPasswordZudeze = nullptr;
    QLineEdit* EditPasswordZudeze = nullptr;
    QLabel* LabelConnessioneAttiva = nullptr;
    QCheckBox* CheckBoxConnessioneAttiva = nullptr;
    QLabel* LabelIPInterno = nullptr;
    QLineEdit* EditIPInterno = nullptr;
    QLabel* LabelFattoreScalaVideo = nullptr;
    QLineEdit* EditFattoreScalaVideo = nullptr;
    QLabel* LabelNrScaricoFoto = nullptr;
    QLineEdit* EditNrScaricoFoto = nullptr;
    QLabel* LabelScaricoAut = nullptr;
    QLineEdit* EditScaricoAut = nullptr;

    // Local data maintenance, under the settings
    QPushButton* BtnAggiornaDbLocale = nullptr;
    QLabel* LabelBtnAggiornaDBLocale = nullptr;
    QPushButton* BtnAggiornaImgArticoli = nullptr;
    QLabel* LabelBtnAggiornaImgArticoli = nullptr;
    QPushButton* BtnAggiornaImgVetrina = nullptr;
    QLabel* LabelBtnAggiornaImgVetrina = nullptr;
};

// The terminal login screen, with the operating-mode line.
void BuildTerminalLogin(TerminalWidgets& w, QWidget* panel1);
void BuildHostScreen(TerminalWidgets& w, QWidget* panel1);
// The customer search panel of a list. It shows over the lists while the
// showcase page is hidden, so it is not the page's child.
void BuildCustomerSearch(TerminalWidgets& w, QWidget* panel1);
// The settings and, beneath them, the maintenance buttons.
void BuildSettings(TerminalWidgets& w, QWidget* panel1);
