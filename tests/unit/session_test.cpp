/*
 * Tests for the pieces a catalogue session is built from, each fed fixed strings or small files in
 * a scratch folder. The session file's first line gives the agent code and date, and its later
 * lines set the option flags. The saved login is a fixed-width UTF-16 record. The sync plan is a
 * list of steps that the tests render as text and compare line by line. Each piece is called on
 * its own here, so no order of calls is needed between them.
 */
#include "catalogue/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "catalogue/picture_download.h"
#include "catalogue/records.h"
#include "catalogue/refresh_plan.h"
#include "support/scratch_dir.h"

TEST(Session, FileNames)
{
    // The host name trims the blanks and lowercases the code, while the local name trims the
    // blanks but keeps its case, so " Agente1 " gives "agente1" and "Agente1".
    EXPECT_EQ(HostSessionFile(" Agente1 "), "./web/vetrina-app/sessione-agente1.txt");
    EXPECT_EQ(LocalSessionFile(" Agente1 "), "vetrina/sessione-Agente1.txt");
}

TEST(Session, FirstLine)
{
    struct FileCase {
        const char* riga;
        bool valida;
        const char* agente;
        const char* data;
    };
    // A valid line is exactly 11 characters: the first five hold the agent code, trimmed on both
    // sides, and the last six hold the date. Five blanks read as "*".
    const FileCase casi[] = {
        {"001  131226", true, "001", "131226"},
        {"     131226", true, "*", "131226"},  // five blanks: every agent
        {" 02  010127", true, "02", "010127"},
        {"001 131226", false, "", ""},          // 10 characters
        {"001  1312260", false, "", ""},        // 12 characters
        {"", false, "", ""},
    };
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.riga);
        const std::optional<SessionFirstLine> r = ReadSessionFirstLine(c.riga);
        ASSERT_EQ(r.has_value(), c.valida);
        if (r) {
            EXPECT_EQ(r->CodAgente, c.agente);
            EXPECT_EQ(r->data, c.data);
        }
    }
    // Only the first line is read, and its CRLF is not part of it. A file that is not there gives
    // an empty optional, not an error.
    ScratchDir d;
    WriteBytes(d.File("s.txt"), "001  131226\r\nFLG[1]=R\r\n");
    EXPECT_EQ(ReadSession(d.File("s.txt"))->CodAgente, "001");
    EXPECT_FALSE(ReadSession(d.File("manca.txt")));
}

// An agent code that would break an order record or a launch word is refused
// with the reason the login shows; one that fits has no reason.
TEST(Session, AgentCodeThatDoesNotFitIsRefused)
{
    struct FileCase {
        std::string riga;
        std::string difetto;
    };
    const std::string prefisso = "File di sessione non valido: codice agente ";
    // Leading blanks and the characters "-" and "_" are accepted. The last case holds a space, a
    // ";" and a newline together, and the control-character reason wins, so that check comes
    // before the other two.
    const FileCase casi[] = {
        {"001  131226", ""},
        {"  001131226", ""},
        {"     131226", ""},
        {"A-1_9131226", ""},
        {"1 pr=131226", prefisso + "con spazi all'interno"},
        {"0 1  131226", prefisso + "con spazi all'interno"},
        {"0;1  131226", prefisso + "con il separatore \";\""},
        {";    131226", prefisso + "con il separatore \";\""},
        {"0\t1  131226", prefisso + "con caratteri di controllo"},
        {"01\x7f  131226", prefisso + "con caratteri di controllo"},
        {std::string("0\0001  131226", 11), prefisso + "con caratteri di controllo"},
        {"\x1b[2J 131226", prefisso + "con caratteri di controllo"},
        {"1 ;\n 131226", prefisso + "con caratteri di controllo"},
    };
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.riga);
        const std::optional<SessionFirstLine> r = ReadSessionFirstLine(c.riga);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->difetto, c.difetto);
        // The same reason is stored when the line is parsed and given again by AgentCodeDefect, so
        // the two must keep to one wording.
        EXPECT_EQ(AgentCodeDefect(r->CodAgente), c.difetto);
    }
}

TEST(Session, OptionLines)
{
    ScratchDir d;
    const std::string f = d.File("sessione.txt");
    // Lines end in CRLF, and each sets one option by its number in brackets.
    WriteBytes(f,
               "001  131226\r\n"
               "FLG[1]=R\r\n"
               "FLG[2]=S\r\n"      // not a layout letter: kept as it is
               "FLG[3]=S\r\n"
               "FLG[4]=N\r\n"
               "FLG[5]=s\r\n"      // only 'S' turns a flag on
               "FLG[7]=S\r\n"
               "FLG[7]=N\r\n"      // a later line overrides
               "FLG[10]=S\r\n"
               "FLG[11]=\r\n"      // no value character: ignored
               "FLG[12]=S\r\n"     // no flag 12
               "FLG[17]=S\r\n"
               "NMI[1]=3\r\n"
               "FLG[8]\r\n"        // no '=': no option
               "FLG[9]=S");        // a last line without its end
    SessionFlags flag;
    AzzeraFlagSessione(flag);
    flag.FLG[11] = 'S';  // without a line an option keeps its value
    LeggiParametriHost(f, flag);
    EXPECT_EQ(flag.FLG[1], 'R');
    EXPECT_EQ(flag.FLG[2], 'S');
    // Flag 3 is set by its own line, 9 by the unterminated last line, 10 and 17 directly, and 11
    // by the preset kept. Flag 7 is off because its later "N" wins, 5 is off because of the
    // lowercase "s", and 4, 8 and 12 are off as well.
    const std::vector<int> accesi{3, 9, 10, 11, 17};
    for (int n = 3; n <= 17; ++n)
        EXPECT_EQ(flag.Active(n), std::find(accesi.begin(), accesi.end(), n) != accesi.end()) << "FLG[" << n << "]";
    EXPECT_EQ(flag.NMI1, 3);

    struct RecordNumber {
        const char* riga;
        int agenti;
    };
    // Only a digit is taken as the count. A blank or a letter reads as 0 rather than leaving the
    // old value.
    for (const RecordNumber& n : {RecordNumber{"NMI[1]= ", 0}, RecordNumber{"NMI[1]=0", 0}, RecordNumber{"NMI[1]=9", 9},
                                  RecordNumber{"NMI[1]=x", 0}}) {
        WriteBytes(f, std::string(n.riga) + "\r\n");
        // Starting at 1 shows that a reading of 0 was really written.
        flag.NMI1 = 1;
        LeggiParametriHost(f, flag);
        EXPECT_EQ(flag.NMI1, n.agenti) << n.riga;
    }
    // A missing file changes nothing in the flags.
    flag.NMI1 = 5;
    LeggiParametriHost(d.File("manca.txt"), flag);
    EXPECT_EQ(flag.NMI1, 5);
}

TEST(Session, Today)
{
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 3;
    t.tm_hour = 12;
    EXPECT_EQ(DataSistema_GGMMAA(std::mktime(&t)), "031226");
}

TEST(LoginDat, RecordAndBack)
{
    // Each character is stored as a little-endian UTF-16 unit, so "C" becomes the bytes 'C', 0.
    // The layout is 10 characters of code, 10 of password and a one-character flag, followed by
    // blanks up to 80 bytes.
    const std::string r = EncodeLogin(u"CLIENTE12345", u"abc", true);
    ASSERT_EQ(r.size(), kLunghezzaLogin);
    EXPECT_EQ(r.substr(0, 4), std::string("C\0L\0", 4));
    EXPECT_EQ(r.substr(40, 2), std::string("S\0", 2));
    std::string blanchi;
    for (int i = 0; i < 19; ++i)
        blanchi += std::string(" \0", 2);
    EXPECT_EQ(r.substr(42), blanchi);  // characters 22-40
    const std::optional<SavedLogin> l = DecodeLogin(r);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->codice, u"CLIENTE123");              // cut after 10 characters
    EXPECT_EQ(l->password, u"abc       ");            // padded to 10, as stored
    EXPECT_TRUE(l->passwordSalvata);

    // When the password is not saved it decodes as empty, even though one was given to the
    // encoder.
    const std::optional<SavedLogin> senza = DecodeLogin(EncodeLogin(u"100001", u"segreta", false));
    ASSERT_TRUE(senza);
    EXPECT_EQ(senza->codice, u"100001    ");
    EXPECT_EQ(senza->password, u"");
    EXPECT_FALSE(senza->passwordSalvata);

    // Non-ASCII characters keep their UTF-16 code units.
    EXPECT_EQ(DecodeLogin(EncodeLogin(u"Pi\u00f9", u"", false))->codice, u"Pi\u00f9       ");
    // A truncated file reads nothing; a longer one reads its first record.
    EXPECT_FALSE(DecodeLogin(r.substr(0, 79)));
    EXPECT_FALSE(DecodeLogin(""));
    // Bytes past the first 80 are ignored.
    EXPECT_TRUE(DecodeLogin(r + "more"));
}

namespace {

// Turns each step into one line: "fetch!" marks a step with sempre set, followed by the host path
// and the local path.
std::vector<std::string> Describe(const std::vector<SyncStep>& passi)
{
    std::vector<std::string> righe;
    for (const SyncStep& p : passi) {
        switch (p.tipo) {
        case SyncStep::StepKind::WaitLoops:
            righe.push_back("wait " + p.testo);
            break;
        case SyncStep::StepKind::Notice:
            righe.push_back("notice " + p.testo);
            break;
        case SyncStep::StepKind::Download:
            righe.push_back((p.sempre ? "fetch! " : "fetch ") + p.host + " > " + p.locale);
            break;
        }
    }
    return righe;
}

}  // namespace

TEST(SyncPlan, CustomerModeFetchesFiveFiles)
{
    // With no agent, only the five catalogue files are fetched, each after its numbered wait.
    EXPECT_EQ(Describe(SyncPlan(false, "", true)),
              (std::vector<std::string>{
                  "wait 1/12 Marchi...",
                  "fetch ./web/vetrina-app/cat1.txt > vetrina/cat1.txt",
                  "wait 2/12 Categorie...",
                  "fetch ./web/vetrina-app/cat2.txt > vetrina/cat2.txt",
                  "wait 3/12 Categorie per marchio...",
                  "fetch ./web/vetrina-app/cat1-x-cat2.txt > vetrina/cat1-x-cat2.txt",
                  "wait 4/12 Marchi per categorie...",
                  "fetch ./web/vetrina-app/cat2-x-cat1.txt > vetrina/cat2-x-cat1.txt",
                  "wait 5/12 Immagini vetrina...",
                  "fetch ./web/vetrina-app/cat-x-img.txt > vetrina/cat-x-img.txt",
              }));
}

TEST(SyncPlan, AgentCustomerFiles)
{
    // The notice keeps the agent code as given, blanks included, while the file names use the
    // trimmed code. The agent's own customer file is always fetched, and it lands as clienti.txt.
    const std::vector<std::string> agente = Describe(SyncPlan(true, " 001 ", false));
    ASSERT_EQ(agente.size(), 27u);
    EXPECT_EQ(agente[20], "wait 11/12 Articoli per descrizione...");
    EXPECT_EQ(std::vector<std::string>(agente.begin() + 22, agente.end()),
              (std::vector<std::string>{
                  "wait 12/12 Clienti...",
                  "notice Scarico clienti agente \" 001 \", file=\"0011.txt\"",
                  "fetch! ./web/vetrina-app/cl0011.txt > vetrina/clienti.txt",
                  "fetch ./web/vetrina-app/cl0012.txt > vetrina/cl0012.txt",
                  "fetch ./web/vetrina-app/pagamenti.txt > vetrina/pagamenti.txt",
              }));

    // For "*" the plan fetches clienti.txt and then the pair of files for agents 1 to 3.
    const std::vector<std::string> tutti = Describe(SyncPlan(true, "*", true));
    EXPECT_EQ(std::vector<std::string>(tutti.begin() + 22, tutti.end()),
              (std::vector<std::string>{
                  "wait 12/12 Clienti...",
                  "fetch ./web/vetrina-app/clienti.txt > vetrina/clienti.txt",
                  "fetch ./web/vetrina-app/cl0011.txt > vetrina/cl0011.txt",
                  "fetch ./web/vetrina-app/cl0012.txt > vetrina/cl0012.txt",
                  "fetch ./web/vetrina-app/cl0021.txt > vetrina/cl0021.txt",
                  "fetch ./web/vetrina-app/cl0022.txt > vetrina/cl0022.txt",
                  "fetch ./web/vetrina-app/cl0031.txt > vetrina/cl0031.txt",
                  "fetch ./web/vetrina-app/cl0032.txt > vetrina/cl0032.txt",
                  "fetch ./web/vetrina-app/pagamenti.txt > vetrina/pagamenti.txt",
              }));
    // With the third argument false, the "*" plan drops those six files: 22 lines plus 3 make 25,
    // ending on pagamenti.
    const std::vector<std::string> senzaPercorsi = Describe(SyncPlan(true, "*", false));
    EXPECT_EQ(senzaPercorsi.size(), 25u);
    EXPECT_EQ(senzaPercorsi.back(), "fetch ./web/vetrina-app/pagamenti.txt > vetrina/pagamenti.txt");
}

TEST(ArticlePictureDownload, TextsAndResumePoint)
{
    // 50 of 120 is 41.67, which rounds to 42, and the percentage is padded to three places. A
    // total of 0 gives no text.
    EXPECT_EQ(ProgressText(50, 120), "Avanzamento  42%, prego attendere ...");  // 41.67 rounded
    EXPECT_EQ(ProgressText(100, 100), "Avanzamento 100%, prego attendere ...");
    EXPECT_EQ(ProgressText(1, 0), "");
    EXPECT_EQ(ArticleDownloadText(" A001", 37, 120), "Download per  A001, 37 su 120 in corso...");
    // The resume point is right-aligned in 10 characters.
    EXPECT_EQ(ResumePointLine(37), "        37");
    struct FileCase {
        const char* riga;
        long long punto;
    };
    // A leading integer is read after blanks and may be followed by a space and more text. A sign,
    // a leading letter or a letter stuck to the digits reads as 0.
    for (const FileCase& c : {FileCase{"        37", 37}, FileCase{"37 altro", 37}, FileCase{"", 0}, FileCase{"   ", 0},
                              FileCase{"x12", 0}, FileCase{"-5", 0}, FileCase{"12x", 0}}) {
        EXPECT_EQ(ResumePointFromLine(c.riga), c.punto) << c.riga;
    }
}

// The files read whole carry their cap; a larger host copy is not fetched.
TEST(SyncPlan, FilesReadWholeHaveASizeCap)
{
    // A massimo of UINT64_MAX means uncapped, and every other value must be the small-file cap.
    const auto capped = [](const std::vector<SyncStep>& passi) {
        std::vector<std::string> nomi;
        for (const SyncStep& p : passi) {
            if (p.tipo == SyncStep::StepKind::Download && p.massimo != UINT64_MAX) {
                EXPECT_EQ(p.massimo, kFilePiccoloMassimo) << p.locale;
                nomi.push_back(p.locale);
            }
        }
        return nomi;
    };
    const std::vector<std::string> cliente = {"vetrina/cat1.txt", "vetrina/cat2.txt", "vetrina/cat1-x-cat2.txt",
                                              "vetrina/cat2-x-cat1.txt", "vetrina/cat-x-img.txt"};
    EXPECT_EQ(capped(SyncPlan(false, "", true)), cliente);
    std::vector<std::string> agente = cliente;
    agente.insert(agente.end(), {"vetrina/cl0012.txt", "vetrina/pagamenti.txt"});
    // The file that lands as clienti.txt is uncapped. Only the agent's second file and pagamenti
    // are added to the capped five.
    EXPECT_EQ(capped(SyncPlan(true, " 001 ", false)), agente);
    std::vector<std::string> tutti = cliente;
    tutti.insert(tutti.end(),
                 {"vetrina/cl0012.txt", "vetrina/cl0022.txt", "vetrina/cl0032.txt", "vetrina/pagamenti.txt"});
    // For "*", clienti.txt and the first file of each agent stay uncapped, while each agent's
    // second file is capped.
    EXPECT_EQ(capped(SyncPlan(true, "*", true)), tutti);
}
