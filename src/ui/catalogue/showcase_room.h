#pragma once
// The showcase: its title-bar keys, the brand and category links, the
// picture grid, the login panel, the status line and the action bar.
// It owns its widgets; the other rooms reach the few they share only through
// the operations below, each named as the widget it gives.
#include <memory>

#include "ui/app/widget_fwd.h"

struct ShowcaseWidgets;

class ShowcaseRoom {
public:
    ShowcaseRoom();
    ~ShowcaseRoom();
    ShowcaseRoom(const ShowcaseRoom&) = delete;
    ShowcaseRoom& operator=(const ShowcaseRoom&) = delete;

    QWidget* AzioniVetrina() const;
    QPushButton* BtnEsciVetrina() const;
    QPushButton* BtnLoginVetrina() const;
    QWidget* LabelRicercheVetrina() const;
    QWidget* RectangleStatusVetrina() const;

private:
    // Who builds the window and hands each part its own room's widgets.
    friend class MainWindow;
    friend class Startup;
    friend struct WindowAccess;
    ShowcaseWidgets& widgets() { return *w_; }

    std::unique_ptr<ShowcaseWidgets> w_;
};
