/*
 * Runs the shell's modal message panel and its wait panel, and buffers log lines.
 * PannelloMessaggio hides what lies around the panel, shows the memo with one to three buttons,
 * then blocks in WaitUntil until a button or PanelKey sets shell_.RispostaPannello; afterwards it
 * restores what it hid. MostraAttesa records whether the mode line and mode button were visible
 * before hiding them, and NascondiAttesa restores that state. Log lines wait in logInAttesa_ until
 * LogPronto supplies the widget.
 */
#include "ui/app/panels.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <utility>

#include "ui/app/state.h"
#include "ui/app/waits.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/widgets.h"
#include "ui/app/window_message_box.h"

// modo below 2 shows OK alone, 2 shows Si and No, above 2 adds Annulla. An empty testo opens a
// writable memo with "Salva" and no No button. The result is 'S', 'N', or 'A', and 'A' also comes
// back when the wait ends with no answer.
char Panels::PannelloMessaggio(const QString& testo, int modo)
{
    ShellWidgets& w = w_;
    const PanelSurroundings around = around_();
    // Visibility is read before hiding, so at the end only widgets that were shown come back.
    const bool grigliaVisibile = !around.grid->isHidden();
    const bool attesaVisibile = !w.PanelMessaggioVetrina->isHidden();
    const bool cercaVisibile = !around.searchIcon->isHidden();
    around.grid->hide();
    w.PanelMessaggioVetrina->hide();
    PumpEvents();
    around.searchIcon->hide();
    PumpEvents();

    const bool editor = testo.isEmpty();
    if (!editor) {
        w.MemoBox->setPlainText(testo);
        w.MemoBox->setReadOnly(true);
        w.LabelButtonSi->setText(QStringLiteral("Si"));
    } else {
        w.MemoBox->setReadOnly(false);
        w.LabelButtonSi->setText(QStringLiteral("Salva"));
    }
    w.MemoBox->show();
    w.PanelTastiMessaggio->show();
    w.ButtonSi->show();
    if (modo < 2)
        w.LabelButtonSi->setText(QStringLiteral("OK"));
    else
        w.ButtonNo->show();
    if (modo > 2)
        w.ButtonAnnulla->show();
    if (editor)
        w.ButtonNo->hide();

    w.ImageClessidra->hide();
    layOutPanel();
    w.PanelMessaggio->show();
    w.PanelMessaggio->raise();
    // The keyboard answers too (PanelKey): the memo takes the keys.
    w.MemoBox->setFocus();
    if (editor)
        w.MemoBox->moveCursor(QTextCursor::End);

    // ' ' means no answer yet; the three buttons write 'S', 'N' or 'A'.
    shell_.RispostaPannello = ' ';
    const bool risposto = WaitUntil(shell_, [this] { return shell_.RispostaPannello != ' '; });
    const char risposta = risposto ? shell_.RispostaPannello : 'A';

    // Hiding the focused memo would hand the focus on to a field of the
    // host screen, as if the user had entered it.
    w.MemoBox->clearFocus();
    w.PanelMessaggio->hide();
    MostraAttesa(QStringLiteral("Elaborazione in corso..."));
    // In editor mode the memo is not cleared, so the edited text stays in MemoBox for the caller.
    restorePanel(!editor);

    if (cercaVisibile)
        around.searchIcon->show();
    if (attesaVisibile)
        w.PanelMessaggioVetrina->show();
    if (grigliaVisibile)
        around.grid->show();
    return risposta;
}

// The panel takes most of the showcase's width just below the host-screen
// title bar; the visible buttons share the bar, each a third of it wide.
void Panels::layOutPanel()
{
    ShellWidgets& w = w_;
    // Example: with PanelVetrina 600×800, the panel is 540×320 at x 30, and each button is 180
    // wide. Two visible buttons start at (540−360)/2 = 90, so they sit at 90 and 270.
    const int larghezza = int(0.9 * w.PanelVetrina->width());
    const int altezza = int(0.8 * (w.PanelVetrina->height() / 2.0));
    const int altezzaTasti = w.ButtonSi->height();
    const int x = int(0.05 * w.PanelVetrina->width());
    const QWidget* titolo = around_().hostTitle;
    const int y = titolo->y() + titolo->height();
    w.PanelMessaggio->setGeometry(x, y, larghezza, altezza);

    const int larghezzaMemo = int(0.9 * larghezza);
    const int altezzaMemo = int(0.9 * (altezza - altezzaTasti));
    w.MemoBox->setGeometry((larghezza - larghezzaMemo) / 2, (altezza - altezzaTasti - altezzaMemo) / 2,
                           larghezzaMemo, altezzaMemo);
    w.PanelTastiMessaggio->setGeometry(0, altezza - altezzaTasti, larghezza, altezzaTasti);

    QList<QPushButton*> visibili;
    for (QPushButton* b : {w.ButtonSi, w.ButtonNo, w.ButtonAnnulla})
        if (!b->isHidden())
            visibili.append(b);
    const int larghezzaTasto = larghezza / 3;
    int xTasto = (larghezza - larghezzaTasto * int(visibili.size())) / 2;
    for (QPushButton* b : visibili) {
        b->setGeometry(xTasto, 0, larghezzaTasto, altezzaTasti);
        // Each button's QLabel child is sized to the button, so the button's text covers all of
        // it.
        b->findChild<QLabel*>()->setGeometry(0, 0, larghezzaTasto, altezzaTasti);
        xTasto += larghezzaTasto;
    }
}

void Panels::restorePanel(bool conTesto)
{
    ShellWidgets& w = w_;
    const QRect area = w.Panel1->rect();
    // Shrinks the panel to 60×60 at the centre of Panel1 while its contents are hidden.
    w.PanelMessaggio->setGeometry(area.center().x() - 30, area.center().y() - 30, 60, 60);
    PumpEvents();
    if (conTesto)
        w.MemoBox->clear();
    w.MemoBox->hide();
    w.PanelTastiMessaggio->hide();
    w.ButtonSi->hide();
    w.ButtonNo->hide();
    w.ButtonAnnulla->hide();
    PumpEvents();
    w.LabelButtonSi->setText(QStringLiteral("Si"));
    PumpEvents();
}

void Panels::MostraMessaggio(const QString& testo)
{
    // Once ChiusuraFinestra is set, notices are dropped.
    if (shell_.ChiusuraFinestra)
        return;
    WindowMessageBox::Notice(finestra_, testo);
}

void Panels::MostraAttesa(const QString& testo)
{
    ShellWidgets& w = w_;
    const PanelSurroundings around = around_();
    modalitaVisibile_ = !around.modeLine->isHidden();
    cambiaModalitaVisibile_ = !around.modeButton->isHidden();
    around.modeLine->hide();
    around.modeButton->hide();

    // Example: width 600 gives a side of 220, centred at x offset 190. The hourglass is 88 wide at
    // y 15, and the text starts at 105 with a height of 112. The panel's top sits at the bottom
    // edge of the first cell.
    const int lato = int(1.1 * (w.PanelVetrina->width() / 3.0));
    const int x = w.PanelVetrina->x() + (w.PanelVetrina->width() - lato) / 2;
    const QWidget* cell = around.firstCell;
    const int y = w.PanelVetrina->y() + cell->mapTo(w.PanelVetrina, QPoint(0, cell->height())).y();
    w.PanelMessaggioVetrina->setGeometry(x, y, lato, lato);
    const int clessidra = lato * 2 / 5;
    w.ImageMessaggioVetrina->setGeometry((lato - clessidra) / 2, lato / 14, clessidra, clessidra);
    const int yTesto = lato / 14 + clessidra + 2;
    w.LabelMessaggioVetrina->setGeometry(3, yTesto, lato - 6, lato - yTesto - 3);
    w.PanelMessaggioVetrina->show();
    w.PanelMessaggioVetrina->raise();
    w.LabelMessaggioVetrina->setText(testo);
    PumpEvents();
}

void Panels::NascondiAttesa()
{
    ShellWidgets& w = w_;
    w.PanelMessaggioVetrina->hide();
    w.LabelMessaggioVetrina->clear();
    const PanelSurroundings around = around_();
    around.modeLine->setVisible(modalitaVisibile_);
    around.modeButton->setVisible(cambiaModalitaVisibile_);
    PumpEvents();
}

void Panels::TogliAttesa()
{
    // Hides only the panel, unlike NascondiAttesa, which also clears the text and restores the
    // mode widgets.
    w_.PanelMessaggioVetrina->hide();
}

void Panels::HostSilent(bool silente)
{
    // attesaHost_ marks a panel shown by this path. Only such a panel is hidden when silente turns
    // false, and exchange clears the mark.
    if (silente && !w_.PanelMessaggioVetrina->isVisible()) {
        attesaHost_ = true;
        MostraAttesa(QStringLiteral("Prego attendere..."));
    } else if (!silente && std::exchange(attesaHost_, false)) {
        NascondiAttesa();
    }
}

void Panels::ScriviLog(const QString& riga)
{
    logInAttesa_.append(riga);
    flushPendingLog();
}

void Panels::LogPronto(QPlainTextEdit* log)
{
    log_ = log;
    flushPendingLog();
}

void Panels::flushPendingLog()
{
    if (!log_)
        return;
    // exchange empties the buffer, so each line is appended once.
    for (const QString& riga : std::exchange(logInAttesa_, {}))
        log_->appendPlainText(riga);
}

bool Panels::PanelKey(int tasto, bool ctrl)
{
    ShellWidgets& w = w_;
    // Returning false lets the key reach the focused widget.
    if (!w.PanelMessaggio->isVisible())
        return false;
    const bool editor = !w.MemoBox->isReadOnly();
    switch (tasto) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In the memo editor Enter starts a new line; Ctrl+Enter saves.
        if (editor && !ctrl)
            return false;
        ButtonSiClick();
        return true;
    case Qt::Key_Escape:
        // Escape picks Annulla when it is shown, then No, then Si.
        if (!w.ButtonAnnulla->isHidden())
            ButtonAnnullaClick();
        else if (!w.ButtonNo->isHidden())
            ButtonNoClick();
        else
            ButtonSiClick();  // a notice with OK alone: Escape dismisses it
        return true;
    default:
        return false;
    }
}

void Panels::ButtonSiClick()
{
    // This ends PannelloMessaggio's WaitUntil, which waits for RispostaPannello to change from '
    // '.
    shell_.RispostaPannello = 'S';
}

void Panels::ButtonNoClick()
{
    shell_.RispostaPannello = 'N';
}

void Panels::ButtonAnnullaClick()
{
    shell_.RispostaPannello = 'A';
}
