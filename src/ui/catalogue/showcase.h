#pragma once
// The showcase: its picture-grid pages with their logos and cells, its action
// bar, the status line, and the agent's session of today.
#include <QImage>
#include <cstddef>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QWidget;
class PictureBox;
class Panels;
class ShellRoom;
struct ShowcaseWidgets;
struct ShellState;
struct ShowcaseState;
struct LinkData;

class Showcase {
public:
    Showcase(QWidget* finestra, ShellRoom& shellRoom, ShowcaseWidgets& w, ShellState& shell, ShowcaseState& showcase,
             LinkData& collegamento, Panels& panels)
        : finestra_(finestra),
          shellRoom_(shellRoom),
          w_(w),
          shell_(shell),
          vetrina_(showcase),
          collegamento_(collegamento),
          pannelli_(panels)
    {
    }

    // Agent mode: the showcase's user is not "CLIENTE".
    bool AgentMode() const;

    void ImpaginaVetrina();
    void MostraLogo1();
    void MostraLogo2();
    void ImpostaMenuAzioni();

    // The cell's local picture for a brand (kind '1') or category ('2'),
    // when the file exists; the cell then shows.
    void CaricaImmagineCella(const std::string& cell, char tipo, const std::string& codice);
    void CaricaVetrinaLocale();
    // Starts reading the grid's pictures on another thread, for the next
    // CaricaVetrinaLocale: the window gets built meanwhile.
    void PrefetchPictures();
    void Panel1AltreImmaginiClick();
    void Panel2AltreImmaginiClick();
    // The warning that newer grid pictures are on the host, over page 1.
    void ShowShowcasePicturesNotice();
    void LabelChiudiMessaggioAggiornaVetrinaClick();
    // Page 1 of the grid shows, page 2 and the login panel do not.
    void ShowFirstPage();

    void AggiornaStatoVetrina();
    // True when the session file is of today (the agent code is then set);
    // otherwise a showcase that believed itself logged in logs out, and with
    // `avvisa` the user is told to log in.
    bool Verifica_Sessione(bool avvisa);
    void LeggiParametriHost();
    // The local path (UTF-8) of a relative name of host bytes.
    std::string LocalPath(const std::string& relativo) const;
    std::string SessionFile() const;

private:
    struct CellFile {
        std::size_t indice;  // in Img
        std::string file;
    };
    int cellSide() const;
    int cellPictureSide() const;
    std::optional<CellFile> cellFile(const std::string& cell, char tipo, const std::string& codice) const;
    std::vector<CellFile> activeCellsFile() const;
    void showCellPicture(std::size_t indice, QImage immagine);
    void PosizionaImmagine(int indice, int riga, int colonna);
    void showLogo(PictureBox* logo, const char* nomeFile);
    void layOutPage(int primaCella, char layout, void (Showcase::*logo)());

    QWidget* finestra_;
    ShellRoom& shellRoom_;
    ShowcaseWidgets& w_;
    ShellState& shell_;
    ShowcaseState& vetrina_;
    LinkData& collegamento_;
    Panels& pannelli_;
    std::future<std::vector<std::pair<std::size_t, QImage>>> immaginiLette_;
};
