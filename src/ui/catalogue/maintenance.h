#pragma once
// The operating mode (in house or away, kept by a flag file) and the
// maintenance of the local data: the catalogue refresh on request, the
// showcase's logo or grid pictures, and the long, resumable download of
// every article's picture.
#include <string>
#include <vector>

#include "hostlink/sftp_transfer.h"

class LettoreRighe;
class Pannelli;
class SessioneSsh;
class TrasferimentoSftp;
class Vetrina;
class AggiornamentoCatalogo;
class ProgrammaHost;
struct ShellWidgets;
struct TerminalWidgets;
struct ShowcaseWidgets;
struct StatoShell;
struct StatoVetrina;
struct StatoSessioneHost;
struct DatiCollegamento;

class ManutenzioneDati {
public:
    ManutenzioneDati(ShellWidgets& frame, TerminalWidgets& terminale, ShowcaseWidgets& w, StatoShell& shell,
                     StatoVetrina& vetrina, StatoSessioneHost& host, DatiCollegamento& collegamento,
                     Pannelli& pannelli, Vetrina& vista, AggiornamentoCatalogo& catalogo, ProgrammaHost& programma,
                     SessioneSsh& sessione, TrasferimentoSftp& sftp)
        : frame_(frame), terminale_(terminale), w_(w), shell_(shell), vetrina_(vetrina), host_(host),
          collegamento_(collegamento), pannelli_(pannelli), vista_(vista), catalogo_(catalogo),
          programma_(programma), sessione_(sessione), sftp_(sftp)
    {
    }

    void BtnCambiaModalitaClick();
    void LabelBtnAggiornaDBLocaleClick();
    void BtnAggiornaImgVetrinaClick();
    void LabelBtnAggiornaImgArticoliClick();

    void SalvaPuntoRipresa(long long n);
    long long LeggiPuntoRipresa() const;

private:
    // Lines of the articles file with their picture to bring up to date.
    struct RigaArticolo {
        long long numero;
        std::string codice;
    };
    struct BloccoArticoli {
        std::vector<RigaArticolo> righe;
        std::vector<FileDaAggiornare> files;
        std::vector<std::size_t> rigaDelFile;  // each file's line among righe
    };
    // The next lines from `numero` on (those before `ripresa` skipped); `altre` false at the file's end.
    BloccoArticoli leggiBlocco(LettoreRighe& file, long long& numero, long long ripresa, bool& altre) const;
    void scaricaImmaginiArticoli();
    std::string fileRipresa() const;

    ShellWidgets& frame_;
    TerminalWidgets& terminale_;
    ShowcaseWidgets& w_;
    StatoShell& shell_;
    StatoVetrina& vetrina_;
    StatoSessioneHost& host_;
    DatiCollegamento& collegamento_;
    Pannelli& pannelli_;
    Vetrina& vista_;
    AggiornamentoCatalogo& catalogo_;
    ProgrammaHost& programma_;
    SessioneSsh& sessione_;
    TrasferimentoSftp& sftp_;
};
