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
class Pannelli;
struct ShellWidgets;
struct ShowcaseWidgets;
struct StatoShell;
struct StatoVetrina;
struct DatiCollegamento;

class Vetrina {
public:
    Vetrina(QWidget* finestra, ShellWidgets& frame, ShowcaseWidgets& w, StatoShell& shell, StatoVetrina& vetrina,
            DatiCollegamento& collegamento, Pannelli& pannelli)
        : finestra_(finestra), frame_(frame), w_(w), shell_(shell), vetrina_(vetrina), collegamento_(collegamento),
          pannelli_(pannelli)
    {
    }

    // Agent mode: the showcase's user is not "CLIENTE".
    bool ModoAgente() const;

    void ImpaginaVetrina();
    void MostraLogo1();
    void MostraLogo2();
    void ImpostaMenuAzioni();

    // The cell's local picture for a brand (kind '1') or category ('2'),
    // when the file exists; the cell then shows.
    void CaricaImmagineCella(const std::string& cella, char tipo, const std::string& codice);
    void CaricaVetrinaLocale();
    // Starts reading the grid's pictures on another thread, for the next
    // CaricaVetrinaLocale: the window gets built meanwhile.
    void LeggiImmaginiInAnticipo();
    void Panel1AltreImmaginiClick();
    void Panel2AltreImmaginiClick();
    // The warning that newer grid pictures are on the host, over page 1.
    void MostraAvvisoImmaginiVetrina();
    void LabelChiudiMessaggioAggiornaVetrinaClick();
    // Page 1 of the grid shows, page 2 and the login panel do not.
    void MostraPrimaPagina();

    void AggiornaStatoVetrina();
    // True when the session file is of today (the agent code is then set);
    // otherwise a showcase that believed itself logged in logs out, and with
    // `avvisa` the user is told to log in.
    bool Verifica_Sessione(bool avvisa);
    void LeggiParametriHost();
    // The local path (UTF-8) of a relative name of host bytes.
    std::string PercorsoLocale(const std::string& relativo) const;
    std::string FileSessione() const;

private:
    struct FileCella {
        std::size_t indice;  // in Img
        std::string file;
    };
    int latoCella() const;
    int latoImmagineCella() const;
    std::optional<FileCella> fileCella(const std::string& cella, char tipo, const std::string& codice) const;
    std::vector<FileCella> fileCelleAttive() const;
    void mostraImmagineCella(std::size_t indice, QImage immagine);
    void PosizionaImmagine(int indice, int riga, int colonna);
    void mostraLogo(PictureBox* logo, const char* nomeFile);
    void disponiPagina(int primaCella, char layout, void (Vetrina::*logo)());

    QWidget* finestra_;
    ShellWidgets& frame_;
    ShowcaseWidgets& w_;
    StatoShell& shell_;
    StatoVetrina& vetrina_;
    DatiCollegamento& collegamento_;
    Pannelli& pannelli_;
    std::future<std::vector<std::pair<std::size_t, QImage>>> immaginiLette_;
};
