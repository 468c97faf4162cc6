// A whole terminal session as a user drives it: the demonstration login, the
// demo host's program, and the exact bytes that program receives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/hosts_file.h"
#include "e2e/demo_host.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/window_fixture.h"

namespace {

const std::filesystem::path kRicevuti = "/home/zudeze/logs/received-DEMO.log";

std::string Read(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Session {
    ProgramRun esecuzione;
    std::string ricevuti;   // what the host's program received meanwhile
};

// Runs the program on `d`: the demonstration login up to the menu, the
// script's steps, then F10 from the menu to the end of the session.
Session RunSession(const ScratchDir& d, const char* passi, int attesaMs)
{
    const std::string prima = Read(kRicevuti);
    const QString script = QStringLiteral("type Edit1 demo\nclick Button1\nwaittext LabelRiga1 1. Clienti\n"
                                          "wait EditCampo1 editable\n") +
                           QString::fromUtf8(passi) +
                           QStringLiteral("wait EditCampo1 editable\nclick BtnConferma\n"
                                          "wait ImageZudezeHost hidden\nquit\n");
    Session r;
    r.esecuzione = Execute(QString::fromStdString(d.Path().string()), script, attesaMs);
    r.ricevuti = Read(kRicevuti).substr(prima.size());
    return r;
}

// Menu, customer form (fields, page down, a tapped field, a message, F10),
// a message, a question answered No then Annulla, the memo saved, the end.
const char* const kSessione = R"(screenshot menu.png
click LabelRiga1
waittext EditCampo1 000101
wait EditCampo1 editable
key EditCampo1 Return
wait EditCampo2 editable
type EditCampo2 2
key EditCampo2 Return
wait EditCampo3 editable
type EditCampo3 Rossi Mario & C. Srl
key EditCampo3 Return
wait EditCampo4 editable
screenshot form.png
click BtnPgdn
waittext EditCampo1 000102
wait EditCampo1 editable
click EditCampo6
wait EditCampo6 editable
type EditCampo6 abc
key EditCampo6 Return
waittext MemoBox Valore non numerico
wait ButtonSi visible
click ButtonSi
wait EditCampo6 editable
type EditCampo6 7500
click BtnConferma
waittext MemoBox salvato
wait ButtonSi visible
click ButtonSi
waittext LabelRiga1 1. Clienti
wait EditCampo1 editable
type EditCampo1 3
key EditCampo1 Return
waittext MemoBox Messaggio di prova
wait ButtonSi visible
click ButtonSi
waittext MemoBox Confermi
wait ButtonNo visible
click ButtonNo
waittext MemoBox riprovare
wait ButtonAnnulla visible
click ButtonAnnulla
wait EditCampo1 editable
type EditCampo1 4
key EditCampo1 Return
waittext MemoBox Consegna al mattino
wait ButtonSi visible
click ButtonSi
waittext MemoBox Note salvate
wait ButtonSi visible
click ButtonSi
)";

TEST(TerminalSession, AnswersByteByByte)
{
    REQUIRE_DEMO_HOST();
    ScratchDir d;
    const Session r = RunSession(d, kSessione, 120000);
    ASSERT_EQ(r.esecuzione.codice, 0) << r.esecuzione.errori.toStdString();
    const std::string attesi = std::string(" 1\f\f") + "\f\f" + "2\f\f" + "Rossi Mario & C. Srl" +
                               std::string(10, ' ') + "\f\f" + "\fQ\f" + "\fV0000006\f" + "abc     \f\f" + "\f\f" +
                               "7500    \fD\f" + "\f\f" + "3 \f\f" + "\f\f" + "\f<\f" + "\x1b" + "4 \f\f" +
                               "S\f\fConsegna al mattino\rTelefonare prima di passare\r\f" + "\f\f" + "\fD\f";
    EXPECT_EQ(r.ricevuti, attesi);
    EXPECT_TRUE(std::filesystem::exists(d.Path() / "menu.png"));
}

// The article list: paging forward and back, then a choice.
TEST(TerminalSession, ListOfArticles)
{
    REQUIRE_DEMO_HOST();
    ScratchDir d;
    const Session r = RunSession(d, R"(type EditCampo1 2
key EditCampo1 Return
wait ListView1 visible
wait EditReadKbd editable
screenshot lista.png
click ButtonSeguenti
waittext LabelLabelTitolo 2/3
wait EditReadKbd editable
click ButtonIndietro
waittext LabelLabelTitolo 1/3
wait EditReadKbd editable
pick ListView1 1
waittext MemoBox Scelto articolo A00002
wait ButtonSi visible
click ButtonSi
)", 120000);
    ASSERT_EQ(r.esecuzione.codice, 0) << r.esecuzione.errori.toStdString();
    EXPECT_EQ(r.ricevuti,
              "2 \f\f\x1cQ\x1cI\fA00002\tPenna a sfera rossa \t2\f\f\f\fD\f");
}

// Every list type, paging, searches and choices, and the picture form: a
// download by tapping the offer, enlarging and restoring; thumbnails are
// downloaded one per list (the allowance the profile sets).
TEST(TerminalSession, ListsAndPictures)
{
    REQUIRE_DEMO_HOST();
    ScratchDir d;
    const std::filesystem::path dati = d.Path() / "dati";
    std::filesystem::create_directories(dati);
    RecordHost profilo;
    InizializzaRecordHost(profilo);
    TestoInCampo(profilo, 1, u"Ufficio");
    TestoInCampo(profilo, 11, std::u16string(41, u' ') + u"1N");
    WriteBytes((dati / "hosts.dat").string(), RecordInByte(profilo));

    const Session r = RunSession(d, R"(type EditCampo1 8
key EditCampo1 Return
waittext LabelImage Scarica immagine
wait EditCampo1 editable
screenshot offerta.png
click LabelImage
wait Image1 visible
click LabelImage
dump ingrandita.jsonl
screenshot ingrandita.png
click Image1
dump ripristinata.jsonl
click BtnPgdn
waittext EditCampo1 A00004
wait EditCampo1 editable
waittext LabelImage Scarica immagine
click BtnPgdn
waittext EditCampo1 A00003
wait EditCampo1 editable
waittext LabelImage Immagine non disponibile
click LabelImage
click BtnConferma
waittext LabelRiga1 1. Clienti
wait EditCampo1 editable
type EditCampo1 2
key EditCampo1 Return
wait ListView1 visible
wait EditCerca editable
screenshot articoli.png
click ButtonSeguenti
waittext LabelLabelTitolo 2/3
wait EditCerca editable
click ButtonIndietro
waittext LabelLabelTitolo 1/3
wait EditCerca editable
type EditCerca penna
key EditCerca Return
waittext LabelLabelTitolo "penna" 1/1
wait EditCerca editable
pick ListView1 2
waittext MemoBox Scelto articolo A00020 (Rec.20)
wait ButtonSi visible
click ButtonSi
wait EditCampo1 editable
type EditCampo1 6
key EditCampo1 Return
wait EditCerca editable
type EditCerca rossi
key EditCerca Return
waittext LabelLabelTitolo "rossi" 1/1
wait EditCerca editable
pick ListView1 0
waittext MemoBox Scelto cliente 000101 (Rec.1)
wait ButtonSi visible
click ButtonSi
wait EditCampo1 editable
type EditCampo1 10
key EditCampo1 Return
waittext LabelLabelTitolo Elenco fornitori 1/2
wait EditCerca editable
click ButtonSeguenti
waittext LabelLabelTitolo 2/2
wait EditCerca editable
screenshot fornitori.png
pick ListView1 1
waittext MemoBox Scelto fornitore F00010 (Rec.10)
wait ButtonSi visible
click ButtonSi
wait EditCampo1 editable
type EditCampo1 7
key EditCampo1 Return
waittext LabelLabelTitolo Tabella pagamenti
wait EditReadKbd editable
pick ListView1 0
waittext MemoBox Scelto codice BB (Rec.0)
wait ButtonSi visible
click ButtonSi
)", 180000);
    ASSERT_EQ(r.esecuzione.codice, 0) << r.esecuzione.errori.toStdString();
    EXPECT_EQ(r.ricevuti,
              std::string("8 \f\f") + "\fQ\f" + "\fQ\f" + "\fD\f" + "2 \f\f" + "\x1cQ" + "\x1cI" +
                  "\fpenna\t\t-999\f" + "\fA00020\tPenna gel nera \t20\f" + "\f\f" + "6 \f\f" +
                  "\frossi\t\t-999\f" + "\f000101\tROSSI MARIO SRL \t1\f" + "\f\f" + "10\f\f" + "\x1cQ" +
                  "\fF00010\tARTI GRAFICHE MARINO SRL \t10\f" + "\f\f" + "7 \f\f" +
                  "\fBB  \tBonifico bancario \t0\f" + "\f\f" + "\fD\f");

    // The picture panel filled the window under the title bar, then went back.
    const auto ingrandita = ReadDump(QString::fromStdString((d.Path() / "ingrandita.jsonl").string()));
    const auto ripristinata = ReadDump(QString::fromStdString((d.Path() / "ripristinata.jsonl").string()));
    const QJsonObject grande = ingrandita.at(QStringLiteral("PanelImage"));
    const QJsonObject piccolo = ripristinata.at(QStringLiteral("PanelImage"));
    EXPECT_EQ(grande.value("y").toInt(), ingrandita.at(QStringLiteral("LabelTitolo")).value("h").toInt());
    EXPECT_EQ(grande.value("w").toInt(), ingrandita.at(QStringLiteral("Form1")).value("w").toInt());
    EXPECT_EQ(piccolo.value("w").toInt(), piccolo.value("h").toInt());
    EXPECT_LT(piccolo.value("w").toInt(), grande.value("w").toInt());
    EXPECT_TRUE(piccolo.value("visible").toBool());

    // A00001 by the tap; A00002 and then A00004 as the thumbnails of two showings
    // of the first page, one each; nothing for the pictures the host lacks.
    const std::filesystem::path foto = dati / "pict/arkb/arti01/app";
    for (const char* presente : {"A00001.png", "A00002.png", "A00004.png"})
        EXPECT_TRUE(std::filesystem::exists(foto / presente)) << presente;
    EXPECT_FALSE(std::filesystem::exists(foto / "A00003.png"));
    EXPECT_FALSE(std::filesystem::exists(foto / "A00017.png"));
}

// The launch line keeps every value in its place and every byte intact: a
// company left blank, a user with a blank inside and a Windows-1252 letter
// reach the host's launcher as they are, however the host's shell is set up.
TEST(TerminalSession, LaunchLineValuesIntact)
{
    REQUIRE_DEMO_HOST();
    ScratchDir d;
    RecordHost r = TestProfile(u"Demo", u"127.0.0.1:2222", u"NICOL\u00d2 ROSSI", true);
    TestoInCampo(r, 5, u"pro7/phone");
    const QString cartella = FolderWithProfile(d, r);
    const std::filesystem::path lanci = "/home/zudeze/logs/launch.log";
    const std::size_t prima = Read(lanci).size();
    const ProgramRun e = Execute(cartella,
                                QStringLiteral("type Edit1 zudeze\ntype Edit2 zudeze\nclick Button1\n"
                                               "waittext LabelRiga1 1. Clienti\nwait EditCampo1 editable\n"
                                               "click BtnConferma\nwait ImageZudezeHost hidden\nquit\n"),
                                60000);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const std::string lancio = Read(lanci).substr(prima);
    EXPECT_EQ(lancio, "./vozodovev pro7/phone '' 'NICOL\xd2 ROSSI' 91 030114 pro7/phone client=PHONE\n");
}

}  // namespace
