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

    // Settings and local data maintenance
    QWidget* RectangleImpostazioni = nullptr;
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
