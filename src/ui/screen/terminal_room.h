#pragma once
// The terminal face: its login screen with the operating-mode line, the
// host screen, the tables and lists over it (the showcase's lists use them
// too), the picture panel and the settings with the maintenance buttons.
// It owns its widgets; the other rooms reach the few they share only through
// the operations below, each named as the widget it gives.
#include <functional>
#include <memory>

#include "ui/app/widget_fwd.h"

struct TerminalWidgets;

class TerminalRoom {
public:
    // `buildHidden` builds the window's screens that start hidden; asked for
    // one of them, the room has them built first.
    explicit TerminalRoom(std::function<void()> buildHidden);
    ~TerminalRoom();
    TerminalRoom(const TerminalRoom&) = delete;
    TerminalRoom& operator=(const TerminalRoom&) = delete;

    QPushButton* BtnAggiornaDbLocale() const;
    QPushButton* BtnAggiornaImgArticoli() const;
    QPushButton* BtnAggiornaImgVetrina() const;
    QPushButton* BtnCambiaModalita() const;
    QPushButton* BtnConferma() const;
    QPushButton* BtnLogout() const;
    QPushButton* ButtonAvantiGrid() const;
    QPushButton* ButtonIndietro() const;
    QPushButton* ButtonSeguenti() const;
    QLineEdit* EditCerca() const;
    QGroupBox* GroupBox1() const;
    PictureBox* ImageControl1() const;
    QWidget* ImageZudezeHost() const;
    ClickableLabel* Label4() const;
    ClickableLabel* Label6() const;
    QLabel* LabelCerca() const;
    QLabel* LabelModalitaOperativa() const;
    QWidget* LabelTitolo() const;
    QListWidget* ListBoxCat1() const;
    QListView* ListView1() const;
    QPlainTextEdit* Memo1() const;
    QWidget* PanelCercaCliente() const;
    QWidget* RectangleImpostazioni() const;
    QTableWidget* StringGrid1() const;

private:
    // Who builds the window and hands each part its own room's widgets.
    friend class MainWindow;
    friend class Startup;
    friend struct WindowAccess;
    TerminalWidgets& widgets() { return *w_; }

    std::unique_ptr<TerminalWidgets> w_;
    std::function<void()> buildHidden_;
    // The widget `w`, once its screen is built.
    template <typename W>
    W* built(W* const& w) const
    {
        if (!w)
            buildHidden_();
        return w;
    }
};
