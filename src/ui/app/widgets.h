#pragma once
// The shell's widgets: the window's root, the showcase page and its title
// bar (every face lays itself out against them), and the message and wait
// panels that float above all.
#include "ui/app/widget_fwd.h"

struct ShellWidgets {
    QWidget* Panel1 = nullptr;

    QWidget* PanelVetrina = nullptr;
    QWidget* InsegnaVetrina = nullptr;
    QLabel* TestoInsegnaVetrina = nullptr;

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

// The showcase page with its title bar; the showcase fills it in.
void BuildShowcasePage(ShellWidgets& w, QWidget* panel1);
void BuildMessagePanels(ShellWidgets& w, QWidget* panel1);
