#pragma once
// The cart's and the orders' widgets: the article detail with its notes,
// its colour screen and the input line of a colour, and the advanced cart grid.
#include <array>

#include "ui/app/widget_fwd.h"

struct OrderWidgets {
    // Article detail: labels, edits and buttons laid out on the character grid.
    QWidget* PanelDettaglio = nullptr;
    std::array<QLabel*, 9> LabelDettaglio{};        // LabelDettaglio1..9
    std::array<QLineEdit*, 12> EditDettaglio{};     // EditDettaglio1..12
    std::array<QPushButton*, 3> ButtonDettaglio{};  // ButtonDettaglio1..3
    QPushButton* BtnConfermaDettaglio = nullptr;
    ClickableLabel* LabelConfermaDettaglio = nullptr;
    QPushButton* ButtonAvantiDettaglio = nullptr;
    QPushButton* BtnNote = nullptr;
    PictureBox* Imagedettaglio = nullptr;

    // The detail's own screens: notes, colours, a colour's quantity or name.
    QPlainTextEdit* MemoNote = nullptr;
    QListWidget* ListBoxCodAlt = nullptr;
    QTableWidget* StringGridCodAlt = nullptr;
    QListView* ListViewCodAlt = nullptr;
    QPushButton* BtnMettiCodalt = nullptr;
    QPushButton* BtnTogliCodAlt = nullptr;
    QPushButton* BtnNuovoCodAlt = nullptr;
    QWidget* PanelQtaColore = nullptr;
    QLineEdit* EditQtaColore = nullptr;
    QLabel* LabelQtaColore = nullptr;

    // Advanced cart grid
    QWidget* PanelGridZudeze = nullptr;
    PictureBox* ImageCercaGrid = nullptr;
    PictureBox* ImageCercaNomeArt = nullptr;
    PictureBox* ImagePreferitiGrid = nullptr;
    PictureBox* ImgClessidraGrid = nullptr;
    QPushButton* BtnGridUP = nullptr;
    QPushButton* BtnGridDN = nullptr;
    QLabel* LabelImpGrid = nullptr;
    QLineEdit* EditImpGrid = nullptr;
    QLabel* LabelIVAGrid = nullptr;
    QLineEdit* EditIVAGrid = nullptr;
    QLabel* LabelTotGrid = nullptr;
    QLineEdit* EditTotGrid = nullptr;
};

void BuildOrderPanels(OrderWidgets& w, QWidget* panel1);
