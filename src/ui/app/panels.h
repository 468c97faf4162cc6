#pragma once
// The message panel (questions answered Si/No/Annulla, and the free-text
// editor), the platform message box, the wait panel and the diagnostic log.
#include <QString>

class QWidget;
struct Widgets;
struct StatoShell;

class Pannelli {
public:
    Pannelli(QWidget* finestra, Widgets& w, StatoShell& shell)
        : finestra_(finestra), w_(w), shell_(shell)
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

    void ScriviLog(const QString& riga);

    // A key pressed while the message panel is open: Enter presses the
    // default button (OK, Si; Salva with Ctrl in the memo editor), Escape
    // Annulla or No. True when the key was the panel's.
    bool TastoPannello(int tasto, bool ctrl);

    void ButtonSiClick();
    void ButtonNoClick();
    void ButtonAnnullaClick();

private:
    void disponiPannello();
    void ripristinaPannello(bool conTesto);

    QWidget* finestra_;
    Widgets& w_;
    StatoShell& shell_;
    bool modalitaVisibile_ = false;
    bool cambiaModalitaVisibile_ = false;
};
