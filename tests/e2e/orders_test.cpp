// Orders against the demo company: an agent takes two orders for two
// customers, reopens one and changes it, and sends them; headquarters
// receives exactly the lines the layouts give. A sending that is refused or
// breaks off keeps every order on the device, and a retry does not double
// one at headquarters.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/session.h"
#include "e2e/demo_catalogue.h"
#include "e2e/demo_host.h"
#include "e2e/demo_scripts.h"
#include "support/file_lines.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRicevuti = "/home/zudeze/ordini-ricevuti/ricevuti.txt";
const fs::path kPosta = "/home/zudeze/ordini-ricevuti/posta.txt";
const fs::path kModo = "/home/zudeze/ordini-ricevuti/modo";

// What a file gained since `prima` (its whole content then).
std::string Added(const fs::path& p, const std::string& prima)
{
    const std::string ora = ReadFile(p);
    return ora.substr(std::min(prima.size(), ora.size()));
}

// The demo host's switch for the intake program, taken away at the end.
struct Mode {
    explicit Mode(const std::string& parola) { Set(parola); }
    ~Mode() { fs::remove(kModo); }
    void Set(const std::string& parola) { std::ofstream(kModo) << parola << "\n"; }
};

// The name search with a text that names one customer; the price-list note
// is answered when there is one.
QString Customer(const char* nome, bool notaListino)
{
    return QStringLiteral(R"(click ImageCercaVetrina
wait StringGrid1 visible
pickrow StringGrid1 0
wait EditCerca editable
type EditCerca %1
pick ListView1 0
msg Selezionato cliente
%2wait PanelVetrina visible
)").arg(QString::fromLatin1(nome), notaListino ? QStringLiteral("msg listino\n") : QString());
}

QString Article(int marchio, int article, const char* quantita)
{
    return OpenFirstCategory(marchio) + QStringLiteral(R"(pick ListView1 %1
pick ListView1 %1
wait PanelDettaglio visible
type EditDettaglio3 %2
click BtnConfermaDettaglio
msg in carrello
wait ListView1 visible
click BtnEsci
waittext LabelCerca Ricerca per categoria
click BtnEsci
wait PanelVetrina visible
)").arg(article).arg(QString::fromLatin1(quantita));
}

}  // namespace

TEST(OrdersDemo, TwoCustomersReopenAndTransmit)
{
    REQUIRE_DEMO_HOST();
    fs::remove(kModo);
    const std::string marchio = "15";
    const std::string categoria = FirstCategory(marchio);
    std::vector<DemoArticle> senzaColori;
    for (const DemoArticle& a : DemoArticles(marchio, categoria))
        if (!a.colori)
            senzaColori.push_back(a);
    ASSERT_GE(senzaColori.size(), 2u);
    const DemoArticle& b = senzaColori[0];
    const DemoArticle& c = senzaColori[1];
    const std::string ricevutiPrima = ReadFile(kRicevuti);
    const std::string postaPrima = ReadFile(kPosta);

    ScratchDir d;
    fs::create_directories(d.Path() / "dati");
    const QString cartella = QString::fromStdString(d.Path().string());
    const QString script =
        QString::fromLatin1(kPrimoLoginZudeze) +
        // Albergo Caffè dello Sport (100017, list 3, pays RD): b, 2 of them.
        Customer("albergo caff", true) + Article(BrandIndex(marchio), b.indice, "2") + Confirm(false) +
        // Drogheria Santoro (100019, list 1, pays RB60): c, 3 of them.
        Customer("drogheria sant", false) + Article(BrandIndex(marchio), c.indice, "3") + Confirm(false) +
        // The first order reopened (the cart list begins with its heading), b
        // changed to 5, confirmed again with the reminder.
        QStringLiteral(R"(click ImageOrdinaVetrina
wait ListView1 visible
pick ListView1 1
wait ButtonSi visible
click ButtonSi
msg Ordine riaperto come richiesto
wait PanelVetrina visible
click ImageCarrelloVetrina
wait ListView1 visible
pick ListView1 1
wait PanelDettaglio visible
type EditDettaglio3 5
click BtnConfermaDettaglio
msg in carrello
wait PanelVetrina visible
)") + Confirm(true) + Transmission() + QStringLiteral("quit\n");
    const ProgramRun e = Execute(cartella, script, 180000);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_FALSE(fs::exists(d.Path() / "dati/vetrina/ordini.txt"));

    // Headquarters has the second order, then the first as changed: each line
    // the customer, the agent, the payment term, today, a time, the cart line.
    const std::vector<std::string> ricevute = [&] {
        std::vector<std::string> r;
        const std::string testo = Added(kRicevuti, ricevutiPrima);
        for (std::size_t p = 0, q; (q = testo.find("\r\n", p)) != std::string::npos; p = q + 2)
            r.push_back(testo.substr(p, q - p));
        return r;
    }();
    ASSERT_EQ(ricevute.size(), 2u) << Added(kRicevuti, ricevutiPrima);
    const std::string oggi = DataSistema_GGMMAA(std::time(nullptr));
    const std::string attese[] = {
        "100019;001;RB60;" + oggi + ";", DemoCartLine(c, "3", 1, DemoDiscounts("100019", marchio, categoria)),
        "100017;001;RD;" + oggi + ";", DemoCartLine(b, "5", 3, DemoDiscounts("100017", marchio, categoria))};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& riga = ricevute[i];
        const std::string& testa = attese[2 * i];
        const std::string& carrello = attese[2 * i + 1];
        EXPECT_EQ(riga.substr(0, testa.size()), testa) << riga;
        const std::string ora = riga.substr(testa.size(), 5);
        EXPECT_TRUE(ora.size() == 5 && ora[4] == ';' && ora.find_first_not_of("0123456789") == 4) << riga;
        EXPECT_EQ(riga.substr(std::min(riga.size(), testa.size() + 5)), carrello) << riga;
    }
    // The reminder of the order confirmed last went to its customer.
    const std::string posta = Added(kPosta, postaPrima);
    EXPECT_TRUE(posta.starts_with("--- promemoria per cliente 100017 (zudeze) ---\r\n")) << posta;
    EXPECT_NE(posta.find("Codice articolo"), std::string::npos);
    EXPECT_NE(posta.find(b.campi[2]), std::string::npos);
}

// Refused, broken off before taking the orders in, broken off after: every
// order stays on the device and the user is told; the retry succeeds and
// headquarters holds the order once.
TEST(OrdersDemo, FailedAndRetriedTransmission)
{
    REQUIRE_DEMO_HOST();
    ScratchDir d;
    fs::create_directories(d.Path() / "dati");
    const QString cartella = QString::fromStdString(d.Path().string());
    const ProgramRun login = Execute(cartella, QString::fromLatin1(kPrimoLoginZudeze) + "quit\n");
    ASSERT_EQ(login.codice, 0) << login.errori.toStdString();

    // An order of a minute no other test uses: today, at the time of the run.
    const std::time_t adesso = std::time(nullptr);
    char ora[8];
    std::strftime(ora, sizeof ora, "%H%M", std::localtime(&adesso));
    const std::string ordine = "100001;001;BB;" + DataSistema_GGMMAA(adesso) + ";" + ora +
                               ";PROVA1;Articolo di prova;;1;1,00;;;;\r\n";
    const fs::path archivio = d.Path() / "dati/vetrina/ordini.txt";
    const auto invia = [&](const char* messaggi) {
        std::ofstream(archivio, std::ios::binary) << ordine;
        return Execute(cartella, QStringLiteral(R"(wait PanelVetrina visible
click ImageOrdinaVetrina
wait ListView1 visible
pick ListView1 0
wait ButtonSi visible
click ButtonSi
)") + QString::fromLatin1(messaggi) + QStringLiteral("wait PanelVetrina visible\nquit\n"));
    };
    const char* const incerto = "msg la sede potrebbe averli gia' ricevuti\n";
    const std::string prima = ReadFile(kRicevuti);
    Mode modo("rifiuta");
    // The host's own word comes on the message panel.
    const ProgramRun rifiutata =
        invia((std::string("waittext MemoBox Ordini rifiutati dalla sede\nclick ButtonSi\n") + incerto).c_str());
    ASSERT_EQ(rifiutata.codice, 0) << rifiutata.errori.toStdString();
    EXPECT_EQ(ReadFile(archivio), ordine);
    EXPECT_EQ(ReadFile(kRicevuti), prima);

    // A host program that breaks off leaves the shell's prompt: an unexpected reply.
    const std::string caduta = std::string("msg Risposta inattesa dall'Host\n") + incerto;
    modo.Set("cade-prima");
    const ProgramRun primaDellaPresa = invia(caduta.c_str());
    ASSERT_EQ(primaDellaPresa.codice, 0) << primaDellaPresa.errori.toStdString();
    EXPECT_EQ(ReadFile(archivio), ordine);
    EXPECT_EQ(ReadFile(kRicevuti), prima);

    modo.Set("cade-dopo");
    const ProgramRun dopoLaPresa = invia(caduta.c_str());
    ASSERT_EQ(dopoLaPresa.codice, 0) << dopoLaPresa.errori.toStdString();
    EXPECT_EQ(ReadFile(archivio), ordine);
    EXPECT_EQ(Added(kRicevuti, prima), ordine);

    modo.Set("normale");
    const ProgramRun ritentata = invia("msg Invio dati a host eseguito regolarmente\n");
    ASSERT_EQ(ritentata.codice, 0) << ritentata.errori.toStdString();
    EXPECT_FALSE(fs::exists(archivio));
    EXPECT_EQ(Added(kRicevuti, prima), ordine);
}
