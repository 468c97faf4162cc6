// The cart as a user fills it, against the demo company: an agent chooses a
// customer by route and by name, puts three articles in the cart (one in
// colours, with a note), changes one and removes one; the three cart files
// are then exactly what the file layouts say, worked out by the test from the
// host's catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "e2e/demo_catalogue.h"
#include "e2e/demo_host.h"
#include "e2e/demo_scripts.h"
#include "support/file_lines.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

TEST(DemoCart, ThreeArticlesColoursNotesChangeAndRemoval)
{
    REQUIRE_DEMO_HOST();
    const std::string cliente = "100017";  // agent 001's, price list 3, visited on Wednesdays
    const std::string marchio = "15";

    // Where things stand in the lists, from the host's files.
    const int indiceMarchio = BrandIndex(marchio);
    const std::string categoria = FirstCategory(marchio);
    int nelGiro = 0;
    for (const std::string& r : CorpusLines(kCatalogoDemo / "cl0012.txt")) {
        const std::vector<std::string> c = Fields(r);
        if (c.size() >= 6 && !c[5].starts_with("MER"))
            continue;
        if (c.size() >= 5 && c[4] == cliente)
            break;
        ++nelGiro;
    }
    int perNome = 0;
    for (const std::string& r : CorpusLines(kCatalogoDemo / "cl0011.txt")) {
        const std::vector<std::string> c = Fields(r);
        if (Upper(c.at(0)).starts_with("ALB") && c.at(4) == cliente)
            break;
        perNome += Upper(c.at(0)).starts_with("ALB");
    }
    // The pair's articles in list order: the first in colours, two without.
    const auto [a, b, c] = ThreeDemoArticles(marchio, categoria);
    ASSERT_TRUE(a && b && c) << "the demo catalogue changed: choose another pair";
    std::vector<std::string> coloriA;
    for (const std::string& r : CorpusLines(kCatalogoDemo / "codalt.txt")) {
        const std::vector<std::string> f = Fields(r);
        if (f.size() >= 3 && f[0] == a->campi[2])
            coloriA.push_back(f[2]);
    }
    ASSERT_GE(coloriA.size(), 2u);

    ScratchDir d;
    fs::create_directories(d.Path() / "dati");
    const QString cartella = QString::fromStdString(d.Path().string());
    const auto n = [](int i) { return QString::number(i); };
    const QString script = QString::fromLatin1(kPrimoLoginZudeze) + QStringLiteral(R"(click ImageCercaVetrina
wait StringGrid1 visible
pickrow StringGrid1 3
wait ListView1 visible
waittext EditCerca Passaggi del Mercoledi'
pick ListView1 )") + n(nelGiro) +
                           QStringLiteral(R"(
msg Selezionato cliente
msg listino
wait PanelVetrina visible
click ImageCercaVetrina
wait StringGrid1 visible
pickrow StringGrid1 0
wait EditCerca editable
type EditCerca alb
pick ListView1 )") + n(perNome) +
                           QStringLiteral(R"(
msg Selezionato cliente
msg listino
wait PanelVetrina visible
)") + OpenFirstCategory(indiceMarchio) +
                           ArticleWithColoursAndNote(a->indice) + QStringLiteral("pick ListView1 ") + n(b->indice) +
                           QStringLiteral("\npick ListView1 ") + n(b->indice) + QStringLiteral(R"(
wait PanelDettaglio visible
type EditDettaglio3 5
click BtnConfermaDettaglio
msg in carrello
wait ListView1 visible
pick ListView1 )") + n(c->indice) +
                           QStringLiteral("\npick ListView1 ") + n(c->indice) + QStringLiteral(R"(
wait PanelDettaglio visible
type EditDettaglio3 2
click BtnConfermaDettaglio
msg in carrello
wait ListView1 visible
pick ListView1 )") + n(b->indice) +
                           QStringLiteral("\npick ListView1 ") + n(b->indice) + QStringLiteral(R"(
msg gia' in carrello, quantita'=5
wait PanelDettaglio visible
type EditDettaglio3 7
click BtnConfermaDettaglio
msg in carrello
wait ListView1 visible
)") + RemoveFromCart(2) + QStringLiteral("quit\n");
    const ProgramRun e = Execute(cartella, script, 120000);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();

    // The lines the layouts give: list 3's price, the customer's first
    // discount record for the pair, the typed quantities.
    const std::array<std::string, 3> sconti = DemoDiscounts(cliente, marchio, categoria);
    const auto riga = [&](const DemoArticle& x, const std::string& quantita) {
        return DemoCartLine(x, quantita, 3, sconti) + "\r\n";
    };
    const fs::path showcase = d.Path() / "dati/vetrina";
    EXPECT_EQ(ReadFile(showcase / "carrello.txt"), riga(*a, "3") + riga(*b, "7"));
    EXPECT_EQ(ReadFile(showcase / "carrello2.txt"),
              a->campi[2] + ";" + coloriA[0] + ";2\r\n" + a->campi[2] + ";" + coloriA[1] + ";1\r\n");
    EXPECT_EQ(ReadFile(showcase / "carrello3.txt"), a->campi[2] + ";nota uno;\r\n");
    EXPECT_EQ(ReadFile(showcase / "cliente.txt").substr(0, cliente.size() + 2), cliente + "\r\n");
}
