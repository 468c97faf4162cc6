/*
 * Settings-screen actions that keep the local catalogue current: switching between the internal
 * and external host address, the catalogue refresh, the app logo and showcase pictures, and every
 * article's picture. The article download reads "vetrina/art-x-cat1.txt" in blocks and passes each
 * block's picture files to DownloadBlocksIfDifferent. Results come back and lines are settled in
 * file order. The last settled line goes to "vetrina/imgdntmp.txt", so an interrupted run can
 * resume from it, and a completed run deletes that file. HiddenScreens hides widgets for the
 * length of an action and restores them when it leaves scope.
 */
#include "ui/catalogue/maintenance.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "catalogue/catalogue_files.h"
#include "catalogue/picture_download.h"
#include "catalogue/records.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"
#include "hostlink/sftp_transfer.h"
#include "hostlink/ssh_session.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/shell_room.h"
#include "ui/catalogue/catalogue_refresh.h"
#include "ui/catalogue/showcase.h"
#include "ui/catalogue/showcase_widgets.h"
#include "ui/screen/host_program.h"
#include "ui/screen/terminal_room.h"

namespace {

const char* const kFileModalita = "vetrina/insede.flg";
const char* const kFileRipresa = "vetrina/imgdntmp.txt";
const char* const kArticoli = "vetrina/art-x-cat1.txt";
const char* const kDownloadInterrupted =
        "Scarico immagini interrotto: si potra' riprendere dall'ultima immagine scaricata";
// The article pictures: lines decided together after one listing of the
// host's folder, and how often the progress shows.
constexpr std::size_t kRigheBlocco = 1000;
constexpr long long kRigheAvanzamento = 50;
constexpr std::chrono::seconds kRipresaOgni{1};

// Widgets hidden for the length of an action and put back as they were.
class HiddenScreens {
public:
    // Each widget's earlier visibility is recorded before it is hidden, so the destructor restores
    // exactly what was shown rather than showing everything.
    explicit HiddenScreens(std::initializer_list<QWidget*> widget)
    {
        for (QWidget* w : widget) {
            salvati_.emplace_back(w, !w->isHidden());
            w->hide();
        }
    }
    ~HiddenScreens()
    {
        for (const auto& [w, visibile] : salvati_)
            w->setVisible(visibile);
    }
    // Copying is forbidden because a copy would restore the same widgets a second time.
    HiddenScreens(const HiddenScreens&) = delete;
    HiddenScreens& operator=(const HiddenScreens&) = delete;

private:
    std::vector<std::pair<QWidget*, bool>> salvati_;
};

}  // namespace

void Maintenance::BtnCambiaModalitaClick()
{
    const std::string flag = PathLocale(shell_.percorsi, kFileModalita);
    // The flag file's presence stands for "in sede". If it exists, the click switches to mode 1
    // with the external address and deletes the file. If it does not, the click switches to mode 2
    // with the internal address and creates the file, unless no internal address is set.
    if (SftpTransfer::EsisteFileLocale(flag)) {
        terminal_.LabelModalitaOperativa()->setText(QStringLiteral("Modalita' operativa: FUORI SEDE"));
        shell_.ModalitaOperativa = 1;
        collegamento_.IndirizzoHost = collegamento_.IndirizzoEsterno;
        CancellaFileSeEsiste(flag);
    } else if (TestoVuoto(collegamento_.IndirizzoInterno)) {
        pannelli_.MostraMessaggio(QStringLiteral(
                "Per attivare modalita' operativa \"in sede\" occorre impostare il parametro \"IP Host interno\""));
    } else {
        terminal_.LabelModalitaOperativa()->setText(QStringLiteral("Modalita' operativa: IN SEDE"));
        shell_.ModalitaOperativa = 2;
        collegamento_.IndirizzoHost = collegamento_.IndirizzoInterno;
        std::error_code ec;
        // The folder is created first, with errors ignored, so the flag file has somewhere to go.
        std::filesystem::create_directories(std::filesystem::path(flag).parent_path(), ec);
        CreaFileFlag(flag);
    }
}

void Maintenance::LabelBtnAggiornaDBLocaleClick()
{
    if (!vista_.Verifica_Sessione(true))
        return;
    // During the refresh the search field shows the host address. Its own text is saved here and
    // put back at the end.
    QLineEdit* search = terminal_.EditCerca();
    const QString testoCerca = search->text();
    search->setText(DaHost(collegamento_.IndirizzoHost));
    {
        // Put back as they were: the settings screen shows them again when it is open.
        const HiddenScreens nascosti{terminal_.RectangleImpostazioni(),  terminal_.BtnAggiornaImgArticoli(),
                                     terminal_.BtnAggiornaDbLocale(),    terminal_.BtnAggiornaImgVetrina(),
                                     terminal_.ButtonIndietro(),         terminal_.ButtonSeguenti(),
                                     terminal_.LabelModalitaOperativa(), terminal_.BtnCambiaModalita()};
        // The hidden widgets come back at the closing brace, before the search text is restored.
        pannelli_.MostraAttesa(QStringLiteral("Sincronizzazione con server in corso..."));
        const bool riuscita = catalogo_.SincronizzaDatabaseLocale();
        pannelli_.NascondiAttesa();
        // A failure always gets a message. Success is announced only when ConfermaAggiornamento
        // asks for it.
        if (!riuscita)
            pannelli_.MostraMessaggio(catalogo_.RefreshFailedMessage());
        else if (shell_.ConfermaAggiornamento)
            pannelli_.MostraMessaggio(QStringLiteral("Database locale aggiornato come richiesto"));
    }
    search->setText(testoCerca);
}

void Maintenance::BtnAggiornaImgVetrinaClick()
{
    // The warning of newer pictures hides the page link while it shows; with
    // the warning gone the link comes back.
    const bool altreImmagini =
            !w_.Panel1AltreImmagini->isHidden() || !w_.PanelMessaggioAggiornaVetrina->isHidden();
    // A host session at work keeps its connection; one opened here closes at the end.
    const bool giaConnesso = programma_.Connected();
    try {
        if (sessione_.SftpAttivo != SftpState::Active)
            programma_.RiattivaSftp();
        // Scarica_Se_Diverso leaves its outcome in Scaricato and GiaAggiornato. When neither is
        // set, the logo was not found on the host.
        sftp_.Scarica_Se_Diverso("./web/vetrina-app/logo.png", PathLocale(shell_.percorsi, "vetrina/logo.png"),
                                 "Scaricamento logo App in corso...");
        pannelli_.TogliAttesa();
        if (sftp_.Scaricato) {
            pannelli_.MostraMessaggio(QStringLiteral("Immagine videata App scaricata come richiesto"));
        } else if (sftp_.GiaAggiornato) {
            pannelli_.MostraMessaggio(QStringLiteral("Immagine videata App già aggiornata"));
        } else {
            pannelli_.MostraMessaggio(QStringLiteral("Immagine videata App non trovata su host"));
            bool riuscito = false;
            // An open connection is reused. Otherwise one is opened for the pictures and released
            // right after.
            if (programma_.Connected()) {
                riuscito = catalogo_.AggiornaImmaginiVetrina();
            } else if (programma_.Esegui_Connessione_Vetrina(true)) {
                riuscito = catalogo_.AggiornaImmaginiVetrina();
                programma_.ReleaseConnection();
            }
            pannelli_.MostraMessaggio(riuscito ? QStringLiteral("Scarico immagini vetrina eseguito")
                                               : QStringLiteral("Si e' verificato un errore: procedura non eseguita."));
        }
    } catch (const SshError& e) {
        pannelli_.TogliAttesa();
        pannelli_.ScriviLog(QStringLiteral("Showcase pictures: ") + QString::fromUtf8(e.what()));
        pannelli_.MostraMessaggio(QStringLiteral("Si e' verificato un errore: procedura non eseguita."));
    }
    // A connection is closed again only if this click found it closed.
    if (!giaConnesso)
        programma_.CloseConnection();
    w_.PanelMessaggioAggiornaVetrina->hide();
    // The more-pictures panel shows again if it, or the warning, was visible when the click began.
    w_.Panel1AltreImmagini->setVisible(altreImmagini);
}

std::string Maintenance::resumeFile() const
{
    return PathLocale(shell_.percorsi, kFileRipresa);
}

void Maintenance::SalvaPuntoRipresa(long long n)
{
    // A failure stops the download: going on would lose the point to resume from.
    WriteFileAtomically(resumeFile(), ResumePointLine(n) + "\r\n");
}

long long Maintenance::LeggiPuntoRipresa() const
{
    LineReader file(resumeFile());
    std::string riga;
    // When there is no first line the result is 0, and the download starts at the beginning.
    return file.NextLine(riga) ? ResumePointFromLine(riga) : 0;
}

void Maintenance::LabelBtnAggiornaImgArticoliClick()
{
    // The visibility of the mode label and its button is remembered and restored afterwards. The
    // search label and field are always shown again.
    const bool modalita = !terminal_.LabelModalitaOperativa()->isHidden();
    const bool cambia = !terminal_.BtnCambiaModalita()->isHidden();
    terminal_.LabelCerca()->hide();
    terminal_.EditCerca()->hide();
    // Outside mode 2, a warning must be answered 'S' first. The final confirmation is asked in
    // every mode, and && stops at the first refusal.
    const bool procedi =
            (shell_.ModalitaOperativa == 2 ||
             pannelli_.ChiediSiNoAnnulla(QStringLiteral("E' consigliato usare questa procedura con modalita' operativa "
                                                        "in sede: procedere ugualmente ?")) == 'S') &&
            pannelli_.ChiediSiNoAnnulla(
                    QStringLiteral("Conferma aggiornamento immagini articoli (procedura piuttosto lunga)")) == 'S';
    if (procedi)
        downloadArticlePictures();
    terminal_.LabelModalitaOperativa()->setVisible(modalita);
    terminal_.BtnCambiaModalita()->setVisible(cambia);
    terminal_.LabelCerca()->show();
    terminal_.EditCerca()->show();
}

std::vector<FileToUpdate> Maintenance::readBlock(LineReader& file,
                                                 long long& numero,
                                                 long long ripresa,
                                                 bool& altre,
                                                 std::deque<ArticleRow>& righe) const
{
    std::vector<FileToUpdate> files;
    std::string riga;
    RecordFields campi;
    // At most kRigheBlocco lines are read. When the file ends, altre turns false, and the caller
    // then stops asking for blocks.
    for (std::size_t lette = 0; lette < kRigheBlocco && (altre = file.NextLine(riga)); ++lette) {
        // Line numbers run on from block to block, starting at 1. Lines before the resume point
        // are counted but skipped, so a resume point of 1200 starts at the line numbered 1200.
        if (++numero < ripresa)
            continue;
        campi.Read(riga);
        // The code is in field 3. Every line read is queued, and only lines whose code gives a
        // picture path are marked and become files to fetch.
        ArticleRow r{numero, std::string(campi[3]), false};
        if (!TestoVuoto(r.codice)) {
            if (const std::optional<std::string> relativo = ArticlePicturePath(r.codice)) {
                files.push_back({NomeFileDaHost(*relativo), vista_.LocalPath(*relativo)});
                r.file = true;
            }
        }
        righe.push_back(std::move(r));
    }
    return files;
}

void Maintenance::downloadArticlePictures()
{
    const std::string articoli = vista_.LocalPath(kArticoli);
    long long scaricate = 0;
    long long righe = 0;
    long long gestita = 0;  // the last line with a code dealt with: where a next run goes on
    try {
        // SFTP is marked Closed and reopened for a long run. If it does not come back Active, no
        // line has been read.
        sessione_.SftpAttivo = SftpState::Closed;
        programma_.ReopenSftpForALongRun();
        if (sessione_.SftpAttivo != SftpState::Active) {
            // Nothing was looked at: the resume point stays where it was.
            pannelli_.TogliAttesa();
            // The interrupted message is shown only when TellConnectFailure returns false.
            if (!programma_.TellConnectFailure())
                pannelli_.MostraMessaggio(QString::fromUtf8(kDownloadInterrupted));
            return;
        }
        {
            // A first pass counts the lines, and that total appears in every progress text.
            LineReader file(articoli);
            std::string riga;
            while (file.NextLine(riga))
                ++righe;
        }
        long long ripresa = LeggiPuntoRipresa();
        // When a point is saved, 'S' starts over, and any other answer continues from it.
        if (ripresa > 0 &&
            pannelli_.ChiediSiNoAnnulla(QStringLiteral(
                    "Scaricare immagini dall'inizio (N=Continua da ultima scaricata in poi)")) == 'S')
            ripresa = 0;
        LineReader file(articoli);
        long long numero = 0;
        // The lines read and not dealt with yet, in order.
        std::deque<ArticleRow> righeLette;
        // Pictures land faster than anyone reads: a file's text shows at most ten times a second.
        using MaintenanceClock = std::chrono::steady_clock;
        MaintenanceClock::time_point ultimoTesto;
        MaintenanceClock::time_point ultimaRipresa = MaintenanceClock::now();
        // Settles the oldest queued line. Every 50th line shows progress and, once a second has
        // passed since the last save, saves gestita, which is the previous settled line. Lines
        // without a code stop there; for the others a download is counted and they become the new
        // gestita.
        const auto gestisci = [&](bool scaricata) {
            const ArticleRow r = std::move(righeLette.front());
            righeLette.pop_front();
            if (r.numero % kRigheAvanzamento == 0) {
                pannelli_.MostraAttesa(DaHost(ProgressText(r.numero, righe)));
                ultimoTesto = MaintenanceClock::now();
                // Each point written reaches the disk: at most one a second.
                if (gestita > 0 && ultimoTesto - ultimaRipresa >= kRipresaOgni) {
                    SalvaPuntoRipresa(gestita);
                    ultimaRipresa = ultimoTesto;
                }
            }
            if (TestoVuoto(r.codice))
                return;
            if (scaricata) {
                ++scaricate;
                if (MaintenanceClock::now() - ultimoTesto >= std::chrono::milliseconds(100)) {
                    pannelli_.MostraAttesa(DaHost(ArticleDownloadText(r.codice, r.numero, righe)));
                    ultimoTesto = MaintenanceClock::now();
                }
            }
            gestita = r.numero;
        };
        // Each picture is told of once it has landed, in the file's order; the
        // lines without one before it are dealt with first.
        bool altre = true;
        sftp_.DownloadBlocksIfDifferent(
                [&]() -> std::optional<std::vector<FileToUpdate>> {
                    // The lines before the first picture on its way are done with.
                    while (!righeLette.empty() && !righeLette.front().file)
                        gestisci(false);
                    if (!altre)
                        return std::nullopt;
                    return readBlock(file, numero, ripresa, altre, righeLette);
                },
                [&](std::size_t, UpdateOutcome e) {
                    // The lines without a picture ahead of the result's line are settled first.
                    // The line itself counts as downloaded only for Scaricato, and returning true
                    // keeps the download going.
                    while (!righeLette.front().file)
                        gestisci(false);
                    gestisci(e == UpdateOutcome::Scaricato);
                    return true;
                });
        // Lines after the last picture are settled once the download ends.
        while (!righeLette.empty())
            gestisci(false);
        if (sessione_.SftpAttivo == SftpState::Active) {
            sessione_.DisconnectAll();
        }
        // A completed run deletes the resume point, so the next run starts from the first line.
        CancellaFileSeEsiste(resumeFile());
    } catch (const std::exception& e) {
        // The resume file keeps the last line dealt with: the next run goes on from there.
        try {
            // The save is tried only if some line was settled. A failure of that save is
            // swallowed, so the disconnect and the message still happen.
            if (gestita > 0)
                SalvaPuntoRipresa(gestita);
        } catch (const std::exception&) {
        }
        sessione_.DisconnectAll();
        pannelli_.TogliAttesa();
        pannelli_.ScriviLog(QStringLiteral("Article pictures: ") + QString::fromUtf8(e.what()));
        pannelli_.MostraMessaggio(QString::fromUtf8(kDownloadInterrupted));
        return;
    }
    pannelli_.TogliAttesa();
    // An empty article file is told apart from a run that fetched nothing new. The download count
    // passes through FormattaNumero and PrimaParola.
    if (righe == 0)
        pannelli_.MostraMessaggio(QStringLiteral("Attenzione: l'archivio articoli locale è vuoto"));
    else if (scaricate > 0)
        pannelli_.MostraMessaggio(DaHost("Procedura eseguita, scaricate " +
                                         PrimaParola(FormattaNumero(static_cast<double>(scaricate), 4, 0)) +
                                         " immagini"));
    else
        pannelli_.MostraMessaggio(QStringLiteral("Attenzione: nessuna immagine nuova/aggiornata è stata scaricata"));
}
