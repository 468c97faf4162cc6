// A whole terminal session as a user drives it: the demonstration login, the
// demo host's program, and the exact bytes that program receives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/demo_host.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace {

const std::filesystem::path kRicevuti = "/home/zudeze/logs/received-DEMO.log";

std::string Leggi(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Menu, customer form (fields, page down, a tapped field, a message, F10),
// a message, a question answered No then Annulla, the memo saved, the end.
const char* const kSessione = R"(type Edit1 demo
click Button1
waittext LabelRiga1 1. Clienti
wait EditCampo1 editable
screenshot menu.png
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
wait EditCampo1 editable
click BtnConferma
wait ImageZudezeHost hidden
quit
)";

TEST(SessioneTerminale, RisposteByteperByte)
{
    REQUIRE_DEMO_HOST();
    ScratchDir d;
    const std::string prima = Leggi(kRicevuti);
    const Esecuzione e = Esegui(QString::fromStdString(d.Path().string()), QString::fromUtf8(kSessione), 120000);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const std::string ricevuti = Leggi(kRicevuti).substr(prima.size());
    const std::string attesi = std::string(" 1\f\f") + "\f\f" + "2\f\f" + "Rossi Mario & C. Srl" + std::string(10, ' ') +
                               "\f\f" + "\fQ\f" + "\fV0000006\f" + "abc     \f\f" + "\f\f" + "7500    \fD\f" +
                               "\f\f" + "3 \f\f" + "\f\f" + "\f<\f" + "\x1b" + "4 \f\f" +
                               "S\f\fConsegna al mattino\rTelefonare prima di passare\r\f" + "\f\f" + "\fD\f";
    EXPECT_EQ(ricevuti, attesi);
    EXPECT_TRUE(std::filesystem::exists(d.Path() / "menu.png"));
}

// The article list: paging forward and back, then a choice.
TEST(SessioneTerminale, ListaDiArticoli)
{
    REQUIRE_DEMO_HOST();
    ScratchDir d;
    const std::string prima = Leggi(kRicevuti);
    const Esecuzione e = Esegui(QString::fromStdString(d.Path().string()), QStringLiteral(R"(type Edit1 demo
click Button1
waittext LabelRiga1 1. Clienti
wait EditCampo1 editable
type EditCampo1 2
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
wait EditCampo1 editable
click BtnConferma
wait ImageZudezeHost hidden
quit
)"),
                                120000);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_EQ(Leggi(kRicevuti).substr(prima.size()),
              "2 \f\f\x1cQ\x1cI\fA00002\tPenna a sfera rossa \t2\f\f\f\fD\f");
}

}  // namespace
