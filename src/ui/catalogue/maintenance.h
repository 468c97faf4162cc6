#pragma once
// The operating mode (in house or away, kept by a flag file) and the
// maintenance of the local data: the catalogue refresh on request, the
// showcase's logo or grid pictures, and the long, resumable download of
// every article's picture.
#include <deque>
#include <string>
#include <vector>

#include "hostlink/sftp_transfer.h"

class LineReader;
class Panels;
class SshSession;
class SftpTransfer;
class Showcase;
class CatalogueRefresh;
class HostProgram;
class ShellRoom;
class TerminalRoom;
struct ShowcaseWidgets;
struct ShellState;
struct ShowcaseState;
struct HostSessionState;
struct LinkData;

class Maintenance {
public:
    Maintenance(ShellRoom& shellRoom, TerminalRoom& terminal, ShowcaseWidgets& w, ShellState& shell,
                     ShowcaseState& showcase, HostSessionState& host, LinkData& collegamento,
                     Panels& panels, Showcase& vista, CatalogueRefresh& catalogue, HostProgram& programma,
                     SshSession& hostSession, SftpTransfer& sftp)
        : shellRoom_(shellRoom), terminal_(terminal), w_(w), shell_(shell), vetrina_(showcase), host_(host),
          collegamento_(collegamento), pannelli_(panels), vista_(vista), catalogo_(catalogue),
          programma_(programma), sessione_(hostSession), sftp_(sftp)
    {
    }

    void BtnCambiaModalitaClick();
    void LabelBtnAggiornaDBLocaleClick();
    void BtnAggiornaImgVetrinaClick();
    void LabelBtnAggiornaImgArticoliClick();

    void SalvaPuntoRipresa(long long n);
    long long LeggiPuntoRipresa() const;

private:
    // A line of the articles file, and whether it names a picture to bring up to date.
    struct ArticleRow {
        long long numero;
        std::string codice;
        bool file;
    };
    // The pictures of the next lines from `numero` on (those before
    // `ripresa` skipped), the lines read going to `righe`; `altre` false at
    // the file's end.
    std::vector<FileToUpdate> readBlock(LineReader& file,
                                        long long& numero,
                                        long long ripresa,
                                        bool& altre,
                                        std::deque<ArticleRow>& righe) const;
    void downloadArticlePictures();
    std::string resumeFile() const;

    ShellRoom& shellRoom_;
    TerminalRoom& terminal_;
    ShowcaseWidgets& w_;
    ShellState& shell_;
    ShowcaseState& vetrina_;
    HostSessionState& host_;
    LinkData& collegamento_;
    Panels& pannelli_;
    Showcase& vista_;
    CatalogueRefresh& catalogo_;
    HostProgram& programma_;
    SshSession& sessione_;
    SftpTransfer& sftp_;
};
