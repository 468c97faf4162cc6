#pragma once
// The shell's widgets: the window's root, the showcase page and its title
// bar (every face lays itself out against them), the operating-mode line,
// the settings panel, and the message and wait panels that float above all.
#include "ui/app/widget_fwd.h"

struct ShellWidgets {
    QWidget* Panel1 = nullptr;

    QWidget* PanelVetrina = nullptr;
    QWidget* InsegnaVetrina = nullptr;
    QLabel* TestoInsegnaVetrina = nullptr;

    QLabel* LabelModalitaOperativa = nullptr;
    QPushButton* BtnCambiaModalita = nullptr;

    // Settings: one row per profile field, each a label holding its edit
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
    QWidget* PanelMessaggioAggiornaVetrina = nullptr;  // newer grid pictures on the host
    QLabel* LabelMessaggioAggiornaVetrina = nullptr;
    ClickableLabel* LabelChiudiMessaggioAggiornaVetrina = nullptr;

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
};

// The operating-mode line, on the terminal login screen.
void BuildModeLine(ShellWidgets& w, QWidget* loginScreen);
// The showcase page with its title bar; the showcase fills it in.
void BuildShowcasePage(ShellWidgets& w, QWidget* panel1);
void BuildSettings(ShellWidgets& w, QWidget* panel1);
void BuildMessagePanels(ShellWidgets& w, QWidget* panel1);
