#pragma once
// The cart's and the orders' widgets: the article detail with its colours
// and alternative codes, and the advanced cart grid.
#include "ui/app/widget_fwd.h"

struct OrderWidgets {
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

void BuildOrderPanels(OrderWidgets& w, QWidget* panel1);
