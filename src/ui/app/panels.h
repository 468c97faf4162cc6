#pragma once
// The message panel (questions answered Si/No/Annulla, and the free-text
// editor), the platform message box, the wait panel and the diagnostic log.
#include <QString>
#include <QStringList>
#include <functional>

#include "ui/app/widget_fwd.h"

struct ShellWidgets;
struct ShellState;

// What the panels lie over and keep out of the way: the host screen's table,
// search icon and title bar, the showcase's first grid cell (the wait panel
// sits just below its row) and the operating-mode line, hidden while a wait
// shows.
struct PanelSurroundings {
    QWidget* grid = nullptr;
    QWidget* searchIcon = nullptr;
    QWidget* hostTitle = nullptr;
    QWidget* firstCell = nullptr;
    QWidget* modeLine = nullptr;
    QWidget* modeButton = nullptr;
};

class Panels {
public:
    // `around` is asked each time a panel opens: its owner builds what the
    // panels lie over when it is not built yet.
    Panels(QWidget* finestra, ShellWidgets& w, std::function<PanelSurroundings()> around, ShellState& shell)
        : finestra_(finestra), w_(w), around_(std::move(around)), shell_(shell)
    {
    }

    // mode 1: "OK"; 2: "Si"/"No"; 3: "Si"/"No"/"Annulla". An empty text turns
    // the panel into an editor of MemoBox's text ("Salva"). Returns 'S', 'N'
    // or 'A' ('A' also when the window closes while it waits).
    char PannelloMessaggio(const QString& testo, int modo);
    char ChiediSiNoAnnulla(const QString& testo) { return PannelloMessaggio(testo, 3); }
    void AvvisoPannello(const QString& testo) { PannelloMessaggio(testo, 1); }

    // The platform's modal box with one OK button.
    void MostraMessaggio(const QString& testo);

    void MostraAttesa(const QString& testo);
    void NascondiAttesa();
    void TogliAttesa();
    // The host keeps silent (true) or has answered (false): meanwhile the
    // wait panel says the program waits, unless a wait text is up already.
    void HostSilent(bool silente);

    // Lines written before the log is built wait for LogPronto.
    void ScriviLog(const QString& riga);
    void LogPronto(QPlainTextEdit* log);

    // A key pressed while the message panel is open: Enter presses the
    // default button (OK, Si; Salva with Ctrl in the memo editor), Escape
    // Annulla or No. True when the key was the panel's.
    bool PanelKey(int tasto, bool ctrl);

    void ButtonSiClick();
    void ButtonNoClick();
    void ButtonAnnullaClick();

private:
    void layOutPanel();
    void restorePanel(bool conTesto);
    void flushPendingLog();

    QWidget* finestra_;
    ShellWidgets& w_;
    const std::function<PanelSurroundings()> around_;
    QPlainTextEdit* log_ = nullptr;
    ShellState& shell_;
    bool modalitaVisibile_ = false;
    bool cambiaModalitaVisibile_ = false;
    bool attesaHost_ = false;  // the wait panel is up for a silent host
    QStringList logInAttesa_;
};
