// The paths that hold a user's work, interrupted again and again: the
// catalogue refresh of an agent's first login of the day, the download of
// every article's picture, the cart's writes, an order's confirmation and
// the transmission to headquarters. Each run is killed at points keyed on
// what it visibly did, by SIGKILL or by cutting its connection (a private
// demo-host instance on its own port); then the program starts again and the
// files are checked byte for byte. Last, a data folder that is full or
// read-only under a refresh, a cart write and a confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "catalogue/picture_download.h"
#include "catalogue/session.h"
#include "core/hosts_file.h"
#include "e2e/demo_catalogue.h"
#include "e2e/demo_host.h"
#include "e2e/demo_scripts.h"
#include "e2e/fault_injection.h"
#include "support/file_lines.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/window_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPorta = 2261;
const fs::path kCasaHost = "/home/zudeze";
const fs::path kImmaginiHost = kCasaHost / "pict/arkb/arti01/app";
const fs::path kRicevuti = kCasaHost / "ordini-ricevuti/ricevuti.txt";
const auto kDataVecchia =
    std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::sys_days(std::chrono::year(2020) / 1 / 1)));

// The profile of a demo agent on the private instance.
RecordHost AgentProfile(std::u16string_view utente)
{
    std::u16string indirizzo = u"127.0.0.1:";
    for (const char c : std::to_string(kPorta))
        indirizzo += static_cast<char16_t>(c);
    RecordHost r = TestProfile(u"Demo", indirizzo, utente, true);
    TestoInCampo(r, 3, u"zudeze");
    TestoInCampo(r, 4, u"zudeze");
    return r;
}

// The agent's login; with its first refresh, up to the refresh's end.
QString AgentLogin(const char* password, bool firstRefresh)
{
    return QStringLiteral(R"(wait PanelVetrina visible
click BtnLoginVetrina
wait PanelLoginVetrina visible
type EditPwdVetrina %1
click BtnEntraVetrina
msg Login eseguito con successo
%2wait PanelImgVetrina1 visible
)")
        .arg(QString::fromLatin1(password),
             firstRefresh ? QStringLiteral("msg Scarico clienti agente\nwait PanelMessaggioVetrina hidden 60\n")
                                : QString());
}

const char* const kAvvioPulito = "wait PanelVetrina visible\nwait PanelImgVetrina1 visible\nquit\n";
// A start that finishes the first login's refresh, cut off before.
const char* const kAvvioConRipresa =
    "wait PanelVetrina visible\nmsg Scarico clienti agente\nwait PanelImgVetrina1 visible\nquit\n";
const char* const kAggiornamentoRichiesto = R"(wait PanelVetrina visible
press BtnAggiornaDbLocale
msg Scarico clienti agente
msg Database locale aggiornato come richiesto
quit
)";

QString Folder(const ScratchDir& d)
{
    return QString::fromStdString(d.Path().string());
}

// A copy of a data folder with its files' dates, which the refresh compares.
void CopyWithDates(const fs::path& da, const fs::path& a)
{
    fs::copy(da, a, fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(da))
        if (e.is_regular_file())
            fs::last_write_time(a / fs::relative(e.path(), da), e.last_write_time());
}

// A data folder on `d` whose agent logged in today through the private
// instance: the host's whole catalogue, today's session, the host's key.
void PrepareAgent(const ScratchDir& d, std::u16string_view utente, const char* password)
{
    const ProgramRun e =
        Execute(FolderWithProfile(d, AgentProfile(utente)), AgentLogin(password, true) + "quit\n", 60000);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
}

bool Temporary(const std::string& nome)
{
    return nome.find(".part-") != std::string::npos || nome.ends_with(".tmp");
}

std::vector<std::string> TemporariesIn(const fs::path& cartella)
{
    std::vector<std::string> nomi;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(cartella, ec))
        if (Temporary(e.path().filename().string()))
            nomi.push_back(e.path().filename().string());
    return nomi;
}

std::optional<std::string> ReadIfExists(const fs::path& p)
{
    return fs::exists(p) ? std::optional(ReadFile(p)) : std::nullopt;
}

// The kill points of a path whose run makes `n` events: `quanti` of them,
// spread from the first event to the last but one.
std::vector<int> SpreadPoints(int n, int quanti)
{
    std::vector<int> punti;
    for (int i = 0; i < quanti; ++i)
        punti.push_back(1 + (n - 2) * i / std::max(1, quanti - 1));
    return punti;
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_DEMO_HOST();
        istanza_.emplace(kPorta);
        ASSERT_TRUE(istanza_->Start()) << istanza_->RunOutcome().output;
    }
    void TearDown() override { istanza_.reset(); }

    // The interruption of a run at its kill point: SIGKILL, or the link cut
    // (every other time with the host stopped too) while the program goes on
    // and tells the user what it makes of it. The host is back afterwards.
    void Interrupt(RunningProgram& p, Interruption modo, int volta)
    {
        if (modo == Interruption::Sigkill) {
            p.KillProcess();
        } else {
            istanza_->Interrupt(volta % 2 == 1);
            if (!p.WaitFor(45000))
                ADD_FAILURE() << "the program hangs after its connection was cut";
            p.KillProcess();
        }
        ASSERT_TRUE(istanza_->Start()) << istanza_->RunOutcome().output;
    }

    std::optional<PrivateInstance> istanza_;
};

// ---------------------------------------------------------------------------
// The catalogue refresh of the first login of the day.

// The device's catalogue files and the host's copy of each: the agent's
// first customer file becomes the customer file.
std::map<std::string, fs::path> HostCopies(const fs::path& showcase)
{
    std::map<std::string, fs::path> copie;
    for (const auto& e : fs::directory_iterator(showcase)) {
        const std::string nome = e.path().filename().string();
        if (nome == "clienti.txt")
            copie[nome] = kCatalogoDemo / "cl0011.txt";
        else if (nome.starts_with("sessione-"))
            copie[nome] = kCatalogoDemo / "sessione-zudeze.txt";
        else
            copie[nome] = kCatalogoDemo / nome;
    }
    return copie;
}

// Yesterday's catalogue: every file one line short of the host's, dated
// 2020, the session of yesterday, and no customer file, so that today's
// first login refreshes it all.
std::map<std::string, std::string> MakeYesterdays(const fs::path& showcase)
{
    std::map<std::string, std::string> vecchi;
    for (const auto& e : fs::directory_iterator(showcase)) {
        const std::string nome = e.path().filename().string();
        std::string byte = ReadFile(e.path());
        if (nome.starts_with("sessione-")) {
            byte.replace(5, 6, DataSistema_GGMMAA(std::time(nullptr) - 24 * 3600));
        } else {
            const std::size_t penultima = byte.rfind("\r\n", byte.size() - 3);
            byte.resize(penultima == std::string::npos ? 0 : penultima + 2);
        }
        std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << byte;
        fs::last_write_time(e.path(), kDataVecchia);
        vecchi[nome] = byte;
    }
    fs::remove(showcase / "clienti.txt");
    vecchi.erase("clienti.txt");
    return vecchi;
}

bool TodaysSession(const fs::path& file)
{
    const std::string byte = ReadFile(file);
    return byte.size() >= 11 && byte.substr(5, 6) == DataSistema_GGMMAA(std::time(nullptr));
}

TEST_F(KillTest, RefreshOnFirstLoginOfTheDay)
{
    ScratchDir base;
    ASSERT_NO_FATAL_FAILURE(PrepareAgent(base, u"ZUDEZE", "zudeze"));
    const fs::path vetrinaBase = base.Path() / "dati/vetrina";
    const std::map<std::string, fs::path> copie = HostCopies(vetrinaBase);
    for (const auto& [nome, host] : copie)
        ASSERT_EQ(ReadFile(vetrinaBase / nome), ReadFile(host)) << nome;
    const std::map<std::string, std::string> vecchi = MakeYesterdays(vetrinaBase);
    const QString login = AgentLogin("zudeze", true) + "quit\n";

    // What the refresh does, event by event: each download's temporary file
    // made, then renamed over the file it replaces.
    const auto passo = [&](const FileEvent& e) {
        return ((e.maschera & IN_CREATE) && e.nome.find(".part-") != std::string::npos) ||
               ((e.maschera & IN_MOVED_TO) && copie.count(e.nome));
    };
    int eventi = 0;
    {
        ScratchDir d;
        CopyWithDates(base.Path() / "dati", d.Path() / "dati");
        FolderWatcher o;
        o.Watch(d.Path() / "dati/vetrina");
        RunningProgram p(Folder(d), login);
        UpToThePoint(p, o, [&](const FileEvent& e) {
            eventi += passo(e);
            return false;
        });
        ASSERT_EQ(p.Codice(), 0) << p.Errors().toStdString();
        for (const auto& [nome, host] : copie)
            ASSERT_EQ(ReadFile(d.Path() / "dati/vetrina" / nome), ReadFile(host)) << nome;
    }
    ASSERT_GE(eventi, 2 * static_cast<int>(copie.size()));

    KillPattern figure;
    for (const Interruption modo : {Interruption::Sigkill, Interruption::Connection}) {
        int volta = 0;
        for (const int punto : SpreadPoints(eventi, 10)) {
            SCOPED_TRACE(std::string(InterruptionName(modo)) + " after event " + std::to_string(punto));
            ScratchDir d;
            CopyWithDates(base.Path() / "dati", d.Path() / "dati");
            const fs::path showcase = d.Path() / "dati/vetrina";
            {
                FolderWatcher o;
                o.Watch(showcase);
                RunningProgram p(Folder(d), login);
                if (UpToThePoint(p, o, AtEventNumber(punto, passo))) {
                    ++figure.puntiDiUccisione;
                    Interrupt(p, modo, volta++);
                } else {
                    ++figure.finitiPrima;
                }
            }
            // Each file is yesterday's whole or the host's whole; the
            // customer file, which yesterday had none, may still be missing,
            // and so may the session (yesterday's is dropped when today's
            // did not come: the next login fetches it). The count of
            // yesterday's files still there.
            const auto controlla = [&](bool tuttiNuovi) {
                long diIeri = 0;
                for (const auto& [nome, host] : copie) {
                    const std::optional<std::string> ora = ReadIfExists(showcase / nome);
                    const bool nuovo = ora && *ora == ReadFile(host);
                    const bool vecchio = ora && vecchi.count(nome) && *ora == vecchi.at(nome);
                    ++figure.fileControllati;
                    diIeri += vecchio && !nuovo;
                    const bool puoMancare = nome == "clienti.txt" || nome.starts_with("sessione-");
                    if ((!ora && puoMancare && !tuttiNuovi) || nuovo || (vecchio && !tuttiNuovi))
                        continue;
                    ++figure.persi;
                    ADD_FAILURE() << nome << (ora ? " is neither yesterday's copy nor the host's (" +
                                                        std::to_string(ora->size()) + " bytes)"
                                                  : std::string(" is missing"));
                }
                return diIeri;
            };
            controlla(false);

            // Started again as the user would: a login when the session is
            // not today's (with the first refresh when the customer file is
            // missing or the first refresh was cut off); a start in today's
            // session finishes a first refresh cut off; then the refresh on
            // request finishes the catalogue.
            const bool oggi = TodaysSession(showcase / "sessione-ZUDEZE.txt");
            const bool ripresa = fs::exists(showcase / "primo-aggiornamento.flag");
            const ProgramRun di_nuovo = Execute(
                Folder(d), oggi ? QString::fromLatin1(ripresa ? kAvvioConRipresa : kAvvioPulito)
                                  : AgentLogin("zudeze", ripresa || !fs::exists(showcase / "clienti.txt")) + "quit\n");
            ++figure.riavvii;
            ASSERT_EQ(di_nuovo.codice, 0) << di_nuovo.errori.toStdString();
            figure.altre["restarts that finished the first refresh"] += ripresa;
            if (ripresa)
                controlla(true);
            // Otherwise left as it is until the user asks.
            figure.altre["restarts still on yesterday's files"] += controlla(false) > 0;
            figure.altre["restarts without the customer file"] += !fs::exists(showcase / "clienti.txt");
            const ProgramRun aggiornato = Execute(Folder(d), QString::fromLatin1(kAggiornamentoRichiesto));
            ASSERT_EQ(aggiornato.codice, 0) << aggiornato.errori.toStdString();
            controlla(true);
            EXPECT_EQ(TemporariesIn(showcase), std::vector<std::string>());
        }
    }
    figure.Print("refresh");
    EXPECT_EQ(figure.persi, 0);
    EXPECT_GE(figure.puntiDiUccisione, 16);
}

// ---------------------------------------------------------------------------
// The download of every article's picture.

// The pictures the download brings: those the host has of the articles of
// the device's article file, by local name.
std::map<std::string, fs::path> ExpectedPictures(const fs::path& showcase)
{
    std::map<std::string, fs::path> attese;
    for (const std::string& r : CorpusLines(showcase / "art-x-cat1.txt")) {
        const std::vector<std::string> c = Fields(r);
        if (c.size() > 2 && fs::exists(kImmaginiHost / (c[2] + ".png")))
            attese[c[2] + ".png"] = kImmaginiHost / (c[2] + ".png");
    }
    return attese;
}

QString PictureDownload(bool ripresa, const char* esito)
{
    return QStringLiteral(R"(wait PanelVetrina visible
press BtnAggiornaImgArticoli
waittext MemoBox procedere ugualmente
click ButtonSi
waittext MemoBox Conferma aggiornamento immagini articoli
click ButtonSi
%1msg %2
quit
)")
        .arg(ripresa ? QStringLiteral("waittext MemoBox Scaricare immagini dall'inizio\nclick ButtonNo\n") : QString(),
             QString::fromUtf8(esito));
}

TEST_F(KillTest, ArticlePictureDownloadResumed)
{
    ScratchDir base;
    ASSERT_NO_FATAL_FAILURE(PrepareAgent(base, u"ZUDEZE", "zudeze"));
    const std::map<std::string, fs::path> attese = ExpectedPictures(base.Path() / "dati/vetrina");
    ASSERT_GT(attese.size(), 1000u);

    KillPattern figure;
    for (const Interruption modo : {Interruption::Sigkill, Interruption::Connection}) {
        ScratchDir d;
        CopyWithDates(base.Path() / "dati", d.Path() / "dati");
        const fs::path hostPictures = d.Path() / "dati/pict/arkb/arti01/app";
        const fs::path ripresa = d.Path() / "dati/vetrina/imgdntmp.txt";
        fs::create_directories(hostPictures);
        const auto presenti = [&] {
            int n = 0;
            for (const auto& e : fs::directory_iterator(hostPictures))
                n += e.path().extension() == ".png";
            return n;
        };
        // A chain of runs, each killed further on and the next one resuming.
        const int totale = static_cast<int>(attese.size());
        for (int volta = 0; volta < 10; ++volta) {
            const int obiettivo = totale * (volta + 1) / 11;
            SCOPED_TRACE(std::string(InterruptionName(modo)) + " at picture " + std::to_string(obiettivo));
            const bool riprende = fs::exists(ripresa);
            {
                FolderWatcher o;
                o.Watch(hostPictures, IN_MOVED_TO);
                const int prima = presenti();
                RunningProgram p(Folder(d), PictureDownload(riprende, "Procedura eseguita"));
                int arrivate = prima;
                if (UpToThePoint(p, o, [&](const FileEvent& e) {
                        return e.nome.ends_with(".png") && ++arrivate >= obiettivo;
                    })) {
                    ++figure.puntiDiUccisione;
                    Interrupt(p, modo, volta);
                    if (modo == Interruption::Connection)
                        figure.altre["told the download stopped"] +=
                            UnexpectedMessageText(p.Errors()).contains(QStringLiteral("Scarico immagini interrotto"));
                } else {
                    ++figure.finitiPrima;
                }
            }
            // Whatever landed is whole; the resume point is a line number.
            std::vector<std::string> guaste;
            for (const auto& e : fs::directory_iterator(hostPictures)) {
                const std::string nome = e.path().filename().string();
                if (Temporary(nome))
                    continue;
                ++figure.fileControllati;
                if (!attese.count(nome) || ReadFile(e.path()) != ReadFile(attese.at(nome)))
                    guaste.push_back(nome + " (" + std::to_string(fs::file_size(e.path())) + " bytes)");
            }
            figure.persi += static_cast<int>(guaste.size());
            EXPECT_EQ(guaste.size(), 0u) << "pictures that are not the host's, first: " << guaste.front();
            if (fs::exists(ripresa)) {
                EXPECT_GT(ResumePointFromLine(CorpusLines(ripresa).at(0)), 0) << ReadFile(ripresa);
            }
            const ProgramRun startup = Execute(Folder(d), QString::fromLatin1(kAvvioPulito));
            ++figure.riavvii;
            ASSERT_EQ(startup.codice, 0) << startup.errori.toStdString();
        }
        // The last run goes on from the resume point to the end: it reports
        // the pictures it fetched, or that none was new.
        const ProgramRun fine =
            Execute(Folder(d), PictureDownload(fs::exists(ripresa), "Procedura eseguita"), 120000);
        EXPECT_TRUE(fine.codice == 0 || UnexpectedMessageText(fine.errori).contains(
                                            QStringLiteral("nessuna immagine nuova/aggiornata")))
            << fine.errori.toStdString();
        std::vector<std::string> mancanti;
        for (const auto& [nome, host] : attese) {
            ++figure.fileControllati;
            if (ReadIfExists(hostPictures / nome) != ReadFile(host))
                mancanti.push_back(nome);
        }
        figure.persi += static_cast<int>(mancanti.size());
        EXPECT_EQ(mancanti.size(), 0u) << "pictures missing or not the host's after the download ended, first: "
                                       << mancanti.front();
        EXPECT_EQ(TemporariesIn(hostPictures), std::vector<std::string>());
        EXPECT_FALSE(fs::exists(ripresa));
    }
    figure.Print("article pictures");
    EXPECT_EQ(figure.persi, 0);
    EXPECT_GE(figure.puntiDiUccisione, 16);
}


// ---------------------------------------------------------------------------
// The writes of the cart and of an order's confirmation: local files only.

// Files of the data folder read together; a missing one has no content.
using FileState = std::vector<std::optional<std::string>>;

// The journal of a change of several files of the showcase folder: while it
// is there the change is under way, and a start finishes it.
const char* const kGiornale = "modifica-in-corso.jnl";

// The states a run leaves `nomi` in, one after each of its writes: each of
// those files renamed into place or removed gives the next state, with that
// file read at once (it changes again only at its own next write). A state
// is whole when no change of several files is under way: at the start, and
// each time a change's journal goes.
struct StateLog {
    StateLog(fs::path cartella, std::vector<std::string> nomi)
        : cartella(std::move(cartella)), nomi(std::move(nomi)), stati{Read()}, interi{stati.front()}
    {
    }
    FileState Read() const
    {
        FileState s;
        for (const std::string& n : nomi)
            s.push_back(ReadIfExists(cartella / n));
        return s;
    }
    void Watch(const FileEvent& e)
    {
        if (e.nome == kGiornale && (e.maschera & IN_DELETE)) {
            interi.push_back(stati.back());
            return;
        }
        const auto n = std::find(nomi.begin(), nomi.end(), e.nome);
        if (n == nomi.end() || !(e.maschera & (IN_MOVED_TO | IN_DELETE)))
            return;
        FileState s = stati.back();
        s[static_cast<std::size_t>(n - nomi.begin())] = ReadIfExists(cartella / e.nome);
        stati.push_back(std::move(s));
    }
    std::string Describe(const FileState& s) const
    {
        std::string d;
        for (std::size_t i = 0; i < nomi.size(); ++i)
            d += nomi[i] + ": " + (s[i] ? std::to_string(s[i]->size()) + " bytes" : std::string("none")) + "\n";
        return d;
    }
    fs::path cartella;
    std::vector<std::string> nomi;
    std::vector<FileState> stati;
    std::vector<FileState> interi;
};

// A path of local writes on a copy of `base` (a data folder), as `script`
// drives it. A run to the end records the states of `nomi` after each
// write, which `riferimento` checks; then runs killed at points spread over
// the writes (each temporary file made, each file renamed or removed: the
// events `punto` counts) must leave one of those states; the program,
// started again, shows the showcase and leaves the files in one of the
// whole states (a change cut off half-way is finished, one that was not is
// left as it was), which `stato` may check further. States are compared as
// `comeConfrontare` makes them (what differs from run to run left out).
void LocalLoop(const fs::path& base, const QString& script, const std::vector<std::string>& nomi,
                 const std::function<bool(const FileEvent&)>& punto,
                 const std::function<void(const StateLog&)>& riferimento,
                 const std::function<void(const FileState&)>& stato, KillPattern& figure,
                 const std::function<FileState(FileState)>& comeConfrontare = [](FileState s) { return s; })
{
    int eventi = 0;
    std::vector<FileState> stati, interi;
    {
        ScratchDir d;
        CopyWithDates(base, d.Path() / "dati");
        StateLog registro(d.Path() / "dati/vetrina", nomi);
        FolderWatcher o;
        o.Watch(registro.cartella);
        RunningProgram p(Folder(d), script);
        UpToThePoint(p, o, [&](const FileEvent& e) {
            registro.Watch(e);
            eventi += punto(e);
            return false;
        }, 120000);
        ASSERT_EQ(p.Codice(), 0) << p.Errors().toStdString();
        riferimento(registro);
        for (const FileState& s : registro.stati)
            stati.push_back(comeConfrontare(s));
        for (const FileState& s : registro.interi)
            interi.push_back(comeConfrontare(s));
    }
    ASSERT_GE(eventi, 4);
    for (const int n : SpreadPoints(eventi, 10)) {
        SCOPED_TRACE("SIGKILL after event " + std::to_string(n) + " of " + std::to_string(eventi));
        ScratchDir d;
        CopyWithDates(base, d.Path() / "dati");
        const StateLog dopo(d.Path() / "dati/vetrina", nomi);
        {
            FolderWatcher o;
            o.Watch(dopo.cartella);
            RunningProgram p(Folder(d), script);
            if (UpToThePoint(p, o, AtEventNumber(n, punto), 120000)) {
                ++figure.puntiDiUccisione;
                p.KillProcess();
            } else {
                ++figure.finitiPrima;
            }
        }
        const FileState lasciato = dopo.Read();
        const bool aMeta = fs::exists(dopo.cartella / kGiornale);
        figure.fileControllati += static_cast<long>(nomi.size());
        if (std::find(stati.begin(), stati.end(), comeConfrontare(lasciato)) == stati.end()) {
            ++figure.persi;
            ADD_FAILURE() << "the files are in no state the run goes through:\n" << dopo.Describe(lasciato);
        }
        const ProgramRun di_nuovo = Execute(Folder(d), QString::fromLatin1(kAvvioPulito));
        ++figure.riavvii;
        ASSERT_EQ(di_nuovo.codice, 0) << di_nuovo.errori.toStdString();
        const FileState ripreso = dopo.Read();
        figure.altre["change finished by the restart"] += aMeta;
        if (std::find(interi.begin(), interi.end(), comeConfrontare(ripreso)) == interi.end()) {
            ++figure.persi;
            ADD_FAILURE() << "after the restart the files are in no whole state:\n" << dopo.Describe(ripreso);
        }
        if (!aMeta) {
            EXPECT_TRUE(ripreso == lasciato) << "the restart changed whole files";
        }
        EXPECT_FALSE(fs::exists(dopo.cartella / kGiornale));
        stato(ripreso);
    }
}

// The writes of the cart's three files, counted from the temporary file on.
bool CartWrite(const FileEvent& e)
{
    return e.nome.starts_with("carrello") && (e.maschera & (IN_CREATE | IN_MOVED_TO | IN_DELETE));
}

const std::vector<std::string> kFileCarrello{"carrello.txt", "carrello2.txt", "carrello3.txt"};

// A customer of agent 001 with price list 1, as cliente.txt names him.
std::pair<std::string, std::string> CustomerOnPriceListOne()
{
    for (const std::string& r : CorpusLines(kCatalogoDemo / "cl0011.txt")) {
        const std::vector<std::string> c = Fields(r);
        if (c.size() >= 8 && c[7] == "1")
            return {c[4], c[0]};
    }
    return {};
}

// The cart as the detail panel fills it, for that customer: three articles
// of one brand and category (the first in colours, with a note), one put in
// again with another quantity, one removed from the cart list.
struct DemoCart {
    std::string cliente;
    std::optional<DemoArticle> a, b, c;
    std::vector<std::string> coloriA;
    QString apertura;  // from the showcase to the articles of a's brand and category
    QString script;

    // The three articles found, the first in two colours at least.
    bool Full() const { return a && b && c && coloriA.size() >= 2; }

    DemoCart()
    {
        cliente = CustomerOnPriceListOne().first;
        const std::string marchio = "15";
        const ThreeArticles tre = ThreeDemoArticles(marchio, FirstCategory(marchio));
        a = tre.a;
        b = tre.b;
        c = tre.c;
        if (!a || !b || !c)
            return;
        for (const std::string& r : CorpusLines(kCatalogoDemo / "codalt.txt")) {
            const std::vector<std::string> f = Fields(r);
            if (f.size() >= 3 && f[0] == a->campi[2])
                coloriA.push_back(f[2]);
        }
        apertura = QStringLiteral("wait PanelVetrina visible\n") + OpenFirstCategory(BrandIndex(marchio));
        // The cart list shows the cart by code: c's place among the three.
        const int voceC = int(a->campi[2] < c->campi[2]) + int(b->campi[2] < c->campi[2]);
        script = apertura + ArticleWithColoursAndNote(a->indice) + Article(*b, "5") + Article(*c, "2") +
                 Article(*b, "7", "msg gia' in carrello\n") + RemoveFromCart(voceC) + QStringLiteral("quit\n");
    }

    // An article of the list put in the cart with a quantity; `prima` is
    // what comes before its detail, `esito` what after the confirmation.
    static QString Article(const DemoArticle& x, const char* quantita, const char* prima = "",
                            const char* esito = "msg in carrello\nwait ListView1 visible\n")
    {
        return QStringLiteral("pick ListView1 %1\npick ListView1 %1\n%2wait PanelDettaglio visible\n"
                              "type EditDettaglio3 %3\nclick BtnConfermaDettaglio\n%4")
            .arg(QString::number(x.indice), QString::fromLatin1(prima), QString::fromLatin1(quantita),
                 QString::fromLatin1(esito));
    }

    // The three files at the end, as the layouts give them.
    FileState Finale() const
    {
        const std::array<std::string, 3> sconti = DemoDiscounts(cliente, a->campi[0], a->campi[1]);
        return {DemoCartLine(*a, "3", 1, sconti) + "\r\n" + DemoCartLine(*b, "7", 1, sconti) + "\r\n",
                a->campi[2] + ";" + coloriA[0] + ";2\r\n" + a->campi[2] + ";" + coloriA[1] + ";1\r\n",
                a->campi[2] + ";nota uno;\r\n"};
    }
};

// A data folder of ZUDEZE's with the customer chosen.
void WithCustomer(const fs::path& dati, const std::string& cliente)
{
    std::ofstream(dati / "vetrina/cliente.txt", std::ios::binary)
        << cliente << "\r\n" << CustomerOnPriceListOne().second << "\r\n";
}

TEST_F(KillTest, CartWrites)
{
    const DemoCart carrello;
    ASSERT_TRUE(carrello.Full()) << "the demo catalogue changed: choose another pair";
    ScratchDir base;
    ASSERT_NO_FATAL_FAILURE(PrepareAgent(base, u"ZUDEZE", "zudeze"));
    WithCustomer(base.Path() / "dati", carrello.cliente);

    KillPattern figure;
    LocalLoop(
        base.Path() / "dati", carrello.script, kFileCarrello, CartWrite,
        [&](const StateLog& r) {
            EXPECT_TRUE(r.stati.back() == carrello.Finale()) << r.Describe(r.stati.back());
            // Put in, put in again, removed: every state is one of the steps'.
            EXPECT_GE(r.stati.size(), 7u);
        },
        [&](const FileState& s) {
            // The note and the colours never outlive their article.
            if (!s[0]) {
                EXPECT_FALSE(s[1] || s[2]) << "colours or notes without the cart";
            }
        },
        figure);

    // The cart grid of an agent who keeps it (AGENTE2): two saves of the
    // grid, the second changing the quantity.
    ScratchDir cartGrid;
    ASSERT_NO_FATAL_FAILURE(PrepareAgent(cartGrid, u"AGENTE2", "agente2"));
    const std::vector<std::string> article = Fields(CorpusLines(kCatalogoDemo / "art-x-cod.txt").at(0));
    const QString codice = QString::fromStdString(article.at(0));
    const QString salvataggio = QStringLiteral(R"(click EditGridZudeze204
type EditGridZudeze204 %1
key EditGridZudeze204 Tab
click BtnEsciVetrina
wait PanelGridZudeze hidden
)");
    const QString script = QStringLiteral(R"(wait PanelVetrina visible
click ImageCarrelloVetrina
wait PanelGridZudeze visible
click EditGridZudeze202
wait EditGridZudeze202 focused 3
type EditGridZudeze202 %1
key EditGridZudeze202 Tab
waittext EditGridZudeze203 %2
)").arg(codice, QString::fromStdString(article.at(1).substr(0, 10))) +
                           salvataggio.arg(10) + QStringLiteral(R"(click ImageCarrelloVetrina
wait PanelGridZudeze visible
waittext EditGridZudeze202 %1
)").arg(codice) + salvataggio.arg(4) + QStringLiteral("quit\n");
    LocalLoop(
        cartGrid.Path() / "dati", script, kFileCarrello, CartWrite,
        [&](const StateLog& r) {
            ASSERT_EQ(r.stati.size(), 3u) << "one state before and one after each save";
            for (const auto& [stato, quantita] : {std::pair{r.stati[1], "10"}, std::pair{r.stati[2], "4"}}) {
                ASSERT_TRUE(stato[0]);
                const std::vector<std::string> campi = Fields(stato[0]->substr(0, stato[0]->find("\r\n")));
                EXPECT_EQ(campi.at(0), article.at(0));
                EXPECT_EQ(campi.at(3), quantita);
            }
        },
        [](const FileState&) {}, figure);
    figure.Print("cart");
    EXPECT_EQ(figure.persi, 0);
    EXPECT_GE(figure.puntiDiUccisione, 16);
}

// ---------------------------------------------------------------------------
// An order: the cart confirmed into the device's archive, then the archive
// sent to headquarters.

// The customer's own payment term, as cl0011.txt gives it.
std::string PaymentOf(const std::string& cliente)
{
    for (const std::string& r : CorpusLines(kCatalogoDemo / "cl0011.txt")) {
        const std::vector<std::string> c = Fields(r);
        if (c.size() >= 7 && c[4] == cliente)
            return c[6];
    }
    return {};
}

// How many times the archive holds the text.
long Times(const std::string& testo, const std::string& parte)
{
    long n = 0;
    for (std::size_t p = testo.find(parte); p != std::string::npos; p = testo.find(parte, p + parte.size()))
        ++n;
    return n;
}

// ZUDEZE's device with the demo cart's customer chosen and the cart in it.
void PrepareDemoCart(const ScratchDir& base, const DemoCart& carrello)
{
    ASSERT_NO_FATAL_FAILURE(PrepareAgent(base, u"ZUDEZE", "zudeze"));
    WithCustomer(base.Path() / "dati", carrello.cliente);
    const FileState cart = carrello.Finale();
    for (std::size_t i = 0; i < kFileCarrello.size(); ++i)
        std::ofstream(base.Path() / "dati/vetrina" / kFileCarrello[i], std::ios::binary) << *cart[i];
}

TEST_F(KillTest, OrderConfirmation)
{
    const DemoCart carrello;
    ASSERT_TRUE(carrello.Full()) << "the demo catalogue changed: choose another pair";
    ScratchDir base;
    ASSERT_NO_FATAL_FAILURE(PrepareDemoCart(base, carrello));
    const fs::path showcase = base.Path() / "dati/vetrina";
    const FileState cart = carrello.Finale();
    // An order confirmed before for another customer, not sent yet.
    const std::string oggi = DataSistema_GGMMAA(std::time(nullptr));
    const std::string precedente = "100001;001;BB;" + oggi + ";0700;PROVA1;Articolo di prova;;1;1,00;;;;\r\n";
    std::ofstream(showcase / "ordini.txt", std::ios::binary) << precedente;
    // The new order's lines all begin so (the earlier order's line before them).
    const std::string testata = carrello.cliente + ";001;" + PaymentOf(carrello.cliente) + ";" + oggi + ";";
    const auto righeNuove = [&](const std::string& archivio) {
        long n = 0;
        for (std::size_t p = 0; (p = archivio.find("\r\n" + testata, p)) != std::string::npos; p += 2)
            ++n;
        return n;
    };

    KillPattern figure;
    const std::vector<std::string> nomi{"ordini.txt", "carrello.txt", "carrello2.txt", "carrello3.txt"};
    LocalLoop(
        base.Path() / "dati",
        QStringLiteral("wait PanelVetrina visible\n") + Confirm(false) + QStringLiteral("quit\n"),
        nomi,
        [](const FileEvent& e) {
            return !e.nome.starts_with("tmpgrid") && (e.maschera & (IN_CREATE | IN_MOVED_TO | IN_DELETE));
        },
        [&](const StateLog& r) {
            // The archive: the earlier order, then this one, each line the
            // order's heading and a line of the cart; the cart is gone.
            const FileState& fine = r.stati.back();
            ASSERT_TRUE(fine[0]);
            EXPECT_TRUE(fine[0]->starts_with(precedente)) << *fine[0];
            EXPECT_EQ(righeNuove(*fine[0]), 5) << *fine[0];
            const std::array<std::string, 3> sconti = DemoDiscounts(carrello.cliente, carrello.a->campi[0],
                                                                 carrello.a->campi[1]);
            for (const DemoArticle* x : {&*carrello.a, &*carrello.b})
                EXPECT_EQ(Times(*fine[0], DemoCartLine(*x, x == &*carrello.a ? "3" : "7", 1, sconti) + "\r\n"), 1);
            EXPECT_FALSE(fine[1] || fine[2] || fine[3]);
        },
        [&](const FileState& s) {
            // Never an order lost or twice: the earlier one stays once, the
            // new one is there whole or not at all, and if not, the cart is.
            const std::string archivio = s[0].value_or("");
            EXPECT_EQ(Times(archivio, precedente), 1) << archivio;
            const long nuove = righeNuove(archivio);
            EXPECT_TRUE(nuove == 0 || nuove == 5) << archivio;
            figure.doppi += nuove > 5;
            if (nuove == 0) {
                EXPECT_TRUE(s[1] == cart[0] && s[2] == cart[1] && s[3] == cart[2]) << "the cart is gone with no order";
                figure.persi += s[1] != cart[0];
            }
            EXPECT_FALSE(nuove == 5 && s[1].has_value()) << "order confirmed with the cart still there";
        },
        figure,
        // The order's time is the minute of its confirmation.
        [&](FileState s) {
            if (s[0])
                for (std::size_t p = 0; (p = s[0]->find("\r\n" + testata, p)) != std::string::npos; p += 2)
                    s[0]->replace(p + 2 + testata.size(), 4, "HHMM");
            return s;
        });
    figure.Print("order confirmation");
    EXPECT_EQ(figure.persi, 0);
    EXPECT_EQ(figure.doppi, 0);
    EXPECT_GE(figure.puntiDiUccisione, 8);
}

// One order at a time, an order whose sending never finished is back in the
// cart; the agent empties the cart and cancels that order with it. Whatever
// moment the program stops at, the order and its cart are both there or
// both gone: never an order left to come back into a cart the agent
// emptied, never a cart with its order cancelled.
TEST_F(KillTest, CancellingTheUnsentOrder)
{
    const DemoCart carrello;
    ASSERT_TRUE(carrello.Full()) << "the demo catalogue changed: choose another pair";
    ScratchDir base;
    ASSERT_NO_FATAL_FAILURE(PrepareDemoCart(base, carrello));
    const fs::path showcase = base.Path() / "dati/vetrina";
    // One order at a time for this agent.
    std::string hostSession = ReadFile(showcase / "sessione-ZUDEZE.txt");
    const std::size_t flag = hostSession.find("FLG[11]=S");
    ASSERT_NE(flag, std::string::npos);
    hostSession[flag + 8] = 'N';
    std::ofstream(showcase / "sessione-ZUDEZE.txt", std::ios::binary) << hostSession;
    const FileState cart = carrello.Finale();
    std::string archivio;
    const std::string testata = carrello.cliente + ";001;" + PaymentOf(carrello.cliente) + ";" +
                                DataSistema_GGMMAA(std::time(nullptr)) + ";0700;";
    for (std::size_t p = 0; p < cart[0]->size();) {
        const std::size_t fine = cart[0]->find("\r\n", p);
        archivio += testata + cart[0]->substr(p, fine - p) + "\r\n";
        p = fine + 2;
    }
    std::ofstream(showcase / "ordini.txt", std::ios::binary) << archivio;

    KillPattern figure;
    const std::vector<std::string> nomi{"ordini.txt", "carrello.txt", "carrello2.txt", "carrello3.txt", "ordbak.txt"};
    LocalLoop(
        base.Path() / "dati", QStringLiteral(R"(wait PanelVetrina visible
click ImageOrdinaVetrina
wait ListView1 visible
pick ListView1 1
waittext MemoBox Conferma svuotamento carrello
click ButtonSi
waittext MemoBox Annullare l'ordine non inviato di
click ButtonSi
msg Carrello svuotato come richiesto
wait PanelVetrina visible
quit
)"),
        nomi,
        [](const FileEvent& e) {
            return !e.nome.starts_with("tmpgrid") && (e.maschera & (IN_CREATE | IN_MOVED_TO | IN_DELETE));
        },
        [&](const StateLog& r) {
            const FileState& fine = r.stati.back();
            EXPECT_FALSE(fine[0] || fine[1] || fine[2] || fine[3]) << r.Describe(fine);
            EXPECT_EQ(fine[4], archivio) << "the cancelled order is kept aside";
            EXPECT_EQ(r.interi.size(), 2u) << "one change: the order and its cart go together";
        },
        [&](const FileState& s) {
            const bool ordine = s[0].has_value(), carrelloPresente = s[1].has_value();
            EXPECT_EQ(ordine, carrelloPresente) << "an order without its cart, or a cart without its order";
            if (ordine) {
                EXPECT_EQ(s[0], archivio);
                EXPECT_TRUE(s[1] == cart[0] && s[2] == cart[1] && s[3] == cart[2]);
            }
            figure.persi += carrelloPresente && !ordine;
        },
        figure);
    figure.Print("unsent order cancelled");
    EXPECT_EQ(figure.persi, 0);
    EXPECT_GE(figure.puntiDiUccisione, 4);
}

// Orders of agent 003's customers whose customer, day and time headquarters
// has not seen yet (other runs' orders stay in its file): one line each.
std::vector<std::string> NewOrders(std::size_t quanti)
{
    const std::string ricevuti = ReadFile(kRicevuti);
    const std::string oggi = DataSistema_GGMMAA(std::time(nullptr));
    std::vector<std::string> ordini;
    for (const std::string& r : CorpusLines(kCatalogoDemo / "cl0031.txt")) {
        const std::vector<std::string> c = Fields(r);
        if (c.size() < 5)
            continue;
        for (int minuto = 0; minuto < 24 * 60 && ordini.size() < quanti; ++minuto) {
            char ora[8];
            std::snprintf(ora, sizeof ora, "%02d%02d", minuto / 60, minuto % 60);
            const std::string testata = c[4] + ";003;BB;" + oggi + ";" + ora + ";";
            if (ricevuti.find("\n" + testata) == std::string::npos && !ricevuti.starts_with(testata)) {
                ordini.push_back(testata + "PROVA" + std::to_string(ordini.size()) +
                                 ";Articolo di prova;;1;1,00;;;;\r\n");
                break;
            }
        }
        if (ordini.size() == quanti)
            break;
    }
    return ordini;
}

// Where the transmission is killed: after one of the marks, and so long after it.
struct TransmissionPoint {
    const char* segno;
    int ritardoMs;
};

TEST_F(KillTest, OrderTransmissionToHeadOffice)
{
    ScratchDir base;
    ASSERT_NO_FATAL_FAILURE(PrepareAgent(base, u"AGENTE3", "agente3"));
    const fs::path caricato = kCasaHost / "web/ordini/app/utente-agente3.txt";
    const QString trasmissione =
        QStringLiteral("wait PanelVetrina visible\n") + Transmission() + QStringLiteral("quit\n");
    // The marks: the upload begun and ended on the host, the host program
    // launched, the orders recorded by headquarters, the archive removed.
    const TransmissionPoint punti[] = {{"upload", 0},    {"uploaded", 0},   {"launched", 0},  {"launched", 2},
                                       {"launched", 8},  {"launched", 30},  {"recorded", 0},  {"recorded", 2},
                                       {"recorded", 10}, {"sent", 0}};
    KillPattern figure;
    for (const Interruption modo : {Interruption::Sigkill, Interruption::Connection}) {
        int volta = 0;
        for (const TransmissionPoint& punto : punti) {
            SCOPED_TRACE(std::string(InterruptionName(modo)) + " " + std::to_string(punto.ritardoMs) + " ms after " +
                         punto.segno);
            ScratchDir d;
            CopyWithDates(base.Path() / "dati", d.Path() / "dati");
            const fs::path archivio = d.Path() / "dati/vetrina/ordini.txt";
            const std::vector<std::string> ordini = NewOrders(3);
            ASSERT_EQ(ordini.size(), 3u);
            std::string tutti;
            for (const std::string& o : ordini)
                tutti += o;
            std::ofstream(archivio, std::ios::binary) << tutti;
            fs::remove(caricato);
            // Headquarters had none of them before: any line there is this run's.
            const auto allaSede = [&](const std::string& ordine) { return Times(ReadFile(kRicevuti), ordine); };
            {
                FolderWatcher o;
                const int dispositivo = o.Watch(archivio.parent_path(), IN_DELETE);
                const int caricamenti = o.Watch(caricato.parent_path(), IN_CREATE | IN_CLOSE_WRITE);
                const int log = o.Watch(kCasaHost / "logs", IN_MODIFY);
                const int sede = o.Watch(kRicevuti.parent_path(), IN_MODIFY);
                const std::string segno = punto.segno;
                RunningProgram p(Folder(d), trasmissione);
                const bool raggiunto = UpToThePoint(p, o, [&](const FileEvent& e) {
                    return (segno == "upload" && e.cartella == caricamenti && (e.maschera & IN_CREATE)) ||
                           (segno == "uploaded" && e.cartella == caricamenti && (e.maschera & IN_CLOSE_WRITE)) ||
                           (segno == "launched" && e.cartella == log && e.nome == "launch.log") ||
                           (segno == "recorded" && e.cartella == sede && e.nome == "ricevuti.txt") ||
                           (segno == "sent" && e.cartella == dispositivo && e.nome == "ordini.txt");
                });
                std::this_thread::sleep_for(std::chrono::milliseconds(punto.ritardoMs));
                if (raggiunto && p.InProgress()) {
                    ++figure.puntiDiUccisione;
                    Interrupt(p, modo, volta++);
                } else {
                    ++figure.finitiPrima;
                    p.WaitFor(30000);
                }
                // What the user was told instead of the success, by its beginning.
                const QString detto = UnexpectedMessageText(p.Errors());
                if (!detto.isEmpty())
                    ++figure.altre["told \"" + detto.left(32).toStdString() + "...\""];
                // A success told is a success had.
                if (p.Codice() == 0) {
                    for (const std::string& o : ordini)
                        EXPECT_EQ(allaSede(o), 1) << "success told, but headquarters has not got " << o;
                }
            }
            // Nothing lost, nothing twice: the archive whole until every
            // order is at headquarters, each there once at most.
            const std::optional<std::string> rimasto = ReadIfExists(archivio);
            for (const std::string& o : ordini) {
                ++figure.fileControllati;
                figure.doppi += allaSede(o) > 1;
                if (!rimasto && allaSede(o) == 0) {
                    ++figure.persi;
                    ADD_FAILURE() << "lost: " << o;
                }
            }
            EXPECT_TRUE(!rimasto || *rimasto == tutti) << *rimasto;

            const ProgramRun startup = Execute(Folder(d), QString::fromLatin1(kAvvioPulito));
            ++figure.riavvii;
            ASSERT_EQ(startup.codice, 0) << startup.errori.toStdString();
            // Sent again, as the user would: headquarters takes each order once.
            if (rimasto) {
                const ProgramRun ancora = Execute(Folder(d), trasmissione);
                ASSERT_EQ(ancora.codice, 0) << ancora.errori.toStdString();
                EXPECT_FALSE(fs::exists(archivio));
            }
            for (const std::string& o : ordini) {
                const long volte = allaSede(o);
                EXPECT_EQ(volte, 1) << o;
                figure.persi += volte == 0;
                figure.doppi += volte > 1;
            }
        }
    }
    fs::remove(caricato);
    figure.Print("order transmission");
    EXPECT_EQ(figure.persi, 0);
    EXPECT_EQ(figure.doppi, 0);
    EXPECT_GE(figure.puntiDiUccisione, 12);
}

// ---------------------------------------------------------------------------
// A data folder with no room left, or read-only, under a refresh, a cart
// write and an order's confirmation: the user is told, and every file that
// was there stays whole.

// The cart is written while the article list is open: the folder fills up
// (or turns read-only) once the list has written its rows, which the
// article's detail reads.
enum class Operation { Refresh, Cart, Confirm };

struct DiskCase {
    const char* nome;
    Operation operazione;
    bool solaLettura;
};

TEST_F(KillTest, DataOutOfSpaceOrReadOnly)
{
    const DemoCart carrello;
    ASSERT_TRUE(carrello.Full()) << "the demo catalogue changed: choose another pair";
    // ZUDEZE's device with his customer, a cart and an order to send; the
    // catalogue of yesterday, which a refresh replaces.
    ScratchDir base;
    ASSERT_NO_FATAL_FAILURE(PrepareAgent(base, u"ZUDEZE", "zudeze"));
    const fs::path vetrinaBase = base.Path() / "dati/vetrina";
    const std::string hostSession = ReadFile(vetrinaBase / "sessione-ZUDEZE.txt");
    MakeYesterdays(vetrinaBase);
    std::ofstream(vetrinaBase / "sessione-ZUDEZE.txt", std::ios::binary | std::ios::trunc) << hostSession;
    WithCustomer(base.Path() / "dati", carrello.cliente);
    const FileState cart = carrello.Finale();
    for (std::size_t i = 0; i < kFileCarrello.size(); ++i)
        std::ofstream(vetrinaBase / kFileCarrello[i], std::ios::binary) << *cart[i];
    std::ofstream(vetrinaBase / "ordini.txt", std::ios::binary)
        << "100001;001;BB;" << DataSistema_GGMMAA(std::time(nullptr))
        << ";0700;PROVA1;Articolo di prova;;1;1,00;;;;\r\n";
    const std::map<std::string, fs::path> copie = HostCopies(vetrinaBase);

    // Each operation as the user starts it; the refresh is expected to
    // succeed, and the message that comes instead is read.
    const auto script = [&](Operation o) -> QString {
        switch (o) {
        case Operation::Refresh:
            return QStringLiteral("wait PanelVetrina visible\npress BtnAggiornaDbLocale\n"
                                  "msg Database locale aggiornato come richiesto\nquit\n");
        case Operation::Cart:
            // The pause lets the folder fill up before the confirmation.
            return carrello.apertura +
                   DemoCart::Article(*carrello.c, "2", "sleep 500\n", "msg Errore di scrittura carrello.txt\n") +
                   QStringLiteral("quit\n");
        case Operation::Confirm:
            return QStringLiteral(R"(wait PanelVetrina visible
click ImageOrdinaVetrina
wait ListView1 visible
pick ListView1 0
wait ButtonSi visible
click ButtonSi
msg Errore di scrittura carrello.bak
wait PanelVetrina visible
quit
)");
        }
        return {};
    };
    const DiskCase casi[] = {
        {"refresh, full", Operation::Refresh, false},  {"refresh, read-only", Operation::Refresh, true},
        {"cart, full", Operation::Cart, false},          {"cart, read-only", Operation::Cart, true},
        {"confirmation, full", Operation::Confirm, false},  {"confirmation, read-only", Operation::Confirm, true},
    };
    for (const DiskCase& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ScratchDir d;
        FileSystemPiccolo piccolo(d.Path() / "dati", 8u << 20);
        REQUIRE_MOUNT(piccolo);
        CopyWithDates(base.Path() / "dati", d.Path() / "dati");
        // Nearly to the brim: a refresh finds room for its small files only.
        const auto chiudi = [&] {
            if (caso.solaLettura)
                return piccolo.MakeReadOnly();
            const std::uintmax_t lascia = caso.operazione == Operation::Refresh ? 64u << 10 : 0u;
            return FillToTheBrim(d.Path() / "dati", lascia) > 0;
        };
        const std::map<std::string, std::string> prima = FileUnder(d.Path() / "dati");
        ProgramRun e;
        if (caso.operazione == Operation::Cart) {
            FolderWatcher o;
            o.Watch(d.Path() / "dati/vetrina", IN_CLOSE_WRITE);
            RunningProgram p(Folder(d), script(caso.operazione));
            const fs::path righe = d.Path() / "dati/vetrina/tmpgrid.txt";
            ASSERT_TRUE(UpToThePoint(p, o, [&](const FileEvent& ev) {
                std::error_code ec;
                return ev.nome == "tmpgrid.txt" && fs::file_size(righe, ec) > 0;
            }))
                << p.Errors().toStdString();
            ASSERT_TRUE(chiudi());
            ASSERT_TRUE(p.WaitFor(60000));
            e.codice = p.Codice();
            e.errori = p.Errors();
        } else {
            ASSERT_TRUE(chiudi());
            e = Execute(Folder(d), script(caso.operazione));
        }
        const QString detto = UnexpectedMessageText(e.errori);
        if (caso.operazione == Operation::Refresh) {
            // Told that the data folder is at fault, not the host.
            EXPECT_TRUE(detto.startsWith(QStringLiteral("ATTENZIONE: impossibile scrivere nella cartella dei dati")))
                << detto.toStdString() << "\n" << e.errori.toStdString();
            std::cout << "[disk] " << caso.nome << ": the program says \"" << detto.toStdString() << "\"\n";
        } else {
            EXPECT_EQ(e.codice, 0) << e.errori.toStdString();
        }
        // What was there is whole: a refreshed file is the host's whole.
        const fs::path dati = d.Path() / "dati";
        for (const auto& [nome, byte] : prima) {
            const std::optional<std::string> ora = ReadIfExists(dati / nome);
            const std::string corto = fs::path(nome).filename().string();
            const bool rinnovato = ora && nome.starts_with("vetrina/") && copie.count(corto) &&
                                   *ora == ReadFile(copie.at(corto));
            EXPECT_TRUE(ora == byte || rinnovato) << nome << " changed";
        }
        std::vector<std::string> nuovi;
        for (const auto& [nome, byte] : FileUnder(dati))
            if (!prima.count(nome) && nome != "riempitivo")
                nuovi.push_back(nome + " (" + std::to_string(byte.size()) + " bytes)");
        if (!nuovi.empty()) {
            std::cout << "[disk] " << caso.nome << ": left behind";
            for (const std::string& n : nuovi)
                std::cout << " " << n;
            std::cout << "\n";
        }
        // And the program still starts.
        const ProgramRun startup = Execute(Folder(d), QString::fromLatin1(kAvvioPulito));
        EXPECT_EQ(startup.codice, 0) << startup.errori.toStdString();
    }
}

}  // namespace

// Today's session that cannot be stored (a read-only data folder) is no
// login, even with yesterday's session on the device: the user is told, and
// no refresh follows that would find no session.
TEST_F(KillTest, LoginWithoutTodaysSession)
{
    ScratchDir base;
    ASSERT_NO_FATAL_FAILURE(PrepareAgent(base, u"ZUDEZE", "zudeze"));
    MakeYesterdays(base.Path() / "dati/vetrina");
    ScratchDir d;
    FileSystemPiccolo piccolo(d.Path() / "dati", 8u << 20);
    REQUIRE_MOUNT(piccolo);
    CopyWithDates(base.Path() / "dati", d.Path() / "dati");
    ASSERT_TRUE(piccolo.MakeReadOnly());
    const ProgramRun e = Execute(Folder(d), QStringLiteral(R"(wait PanelVetrina visible
click BtnLoginVetrina
wait PanelLoginVetrina visible
type EditPwdVetrina zudeze
click BtnEntraVetrina
msg ATTENZIONE: Login NON eseguito!
msg Errore in ricezione file da host
wait PanelVetrina visible
quit
)"));
    EXPECT_EQ(e.codice, 0) << e.errori.toStdString();
}


// An article list opened on a full data folder: its rows do not reach the
// disk, and the user is told why at once.
TEST_F(KillTest, ArticleListOnFullData)
{
    ScratchDir base;
    ASSERT_NO_FATAL_FAILURE(PrepareAgent(base, u"ZUDEZE", "zudeze"));
    WithCustomer(base.Path() / "dati", CustomerOnPriceListOne().first);
    ScratchDir d;
    FileSystemPiccolo piccolo(d.Path() / "dati", 8u << 20);
    REQUIRE_MOUNT(piccolo);
    CopyWithDates(base.Path() / "dati", d.Path() / "dati");
    ASSERT_GT(FillToTheBrim(d.Path() / "dati", 0), 0u);
    const ProgramRun e = Execute(Folder(d), QStringLiteral(R"(wait PanelVetrina visible
click LabelCercaCat1
wait ListView1 visible
pick ListView1 %1
waittext LabelCerca Ricerca per categoria
pick ListView1 0
msg ATTENZIONE: impossibile scrivere nella cartella dei dati (disco pieno o in sola lettura).
quit
)").arg(BrandIndex("15")));
    EXPECT_EQ(e.codice, 0) << e.errori.toStdString();
}
