#pragma once
// The host screen: a 40-cell character grid of 14 row labels and 24 input
// fields drawn on ImageZudezeHost, and the switch back to the terminal login.
// It reads the screen model (the cursor) and never writes it: the model is
// the stream interpreter's. It draws only, and never reaches the host.
#include <QFont>
#include <QString>

class QLabel;
class QLineEdit;
class ClickableLabel;
class QWidget;
class ShellRoom;
struct TerminalWidgets;
struct ShellState;
struct HostSessionState;
struct ScreenState;

class VideoHost {
public:
    VideoHost(QWidget* finestra, ShellRoom& shellRoom, TerminalWidgets& w, ShellState& shell, HostSessionState& host,
              ScreenState& v)
        : finestra_(finestra), shellRoom_(shellRoom), w_(w), shell_(shell), host_(host), v_(v)
    {
    }

    // Cell width, font size and line height from the showcase's width; at
    // start-up the font size also becomes the host font size.
    void ComputeFontMetrics(bool startup);

    // x of the cursor's column, or of column `colonna`, in the window's pixels.
    double ColonnaX() const;
    double ColonnaX(int colonna) const;
    // y of the cursor's row, or of row `riga`, in the window's pixels.
    double RigaY() const;
    double RigaY(int riga) const;
    // Row label `n` on its row, from the first column.
    void PosizionaRiga(QLabel* riga, int n);
    void PosizionaCampo(QLineEdit* campo, const QString& testo);
    // The picture panel (PanelImage) on row `riga` from column `colonna`,
    // square, reaching the right end of the 40-cell row and never past the
    // window's edge; shown empty, with no picture and no text.
    void PlacePicturePanel(int riga, int colonna);
    // The picture fills its panel, less a one-pixel border.
    void FitPicture();
    void MostraVideoHost();
    void NascondiRigheCampi();
    void MostraLogin();
    void ImpostaTitolo(const QString& testo);
    void PulisciVideo();
    void StileVoceMenu(ClickableLabel* riga);

    // The plain look of a row: a monospaced font condensed to the cell width.
    QFont FontRiga() const;

private:
    QWidget* finestra_;
    ShellRoom& shellRoom_;
    TerminalWidgets& w_;
    ShellState& shell_;
    HostSessionState& host_;
    ScreenState& v_;
};
