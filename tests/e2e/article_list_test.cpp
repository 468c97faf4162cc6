// The article lists against the demo company: an agent logs in, the catalogue
// arrives, and a brand and category list shows the current customer's prices,
// which the test works out on its own from the host's files; the search finds
// by binary search exactly what a read from the top finds.
#include <QJsonArray>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <set>
#include <optional>
#include <vector>

#include "catalogue/article_search.h"
#include "catalogue/prices.h"
#include "e2e/demo_host.h"
#include "support/file_lines.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCatalogoHost = "/home/zudeze/web/vetrina-app";

std::string Filled(const std::string& t, std::size_t n)
{
    return (t + std::string(n, ' ')).substr(0, n);
}

// A decimal text with at most two decimals, in hundredths.
long long Cents(const std::string& t)
{
    const std::size_t punto = t.find('.');
    const std::string intera = t.substr(0, punto);
    std::string decimali = punto == std::string::npos ? "" : t.substr(punto + 1);
    decimali = (decimali + "00").substr(0, 2);
    return std::stoll(intera.empty() ? "0" : intera) * 100 + std::stoll(decimali);
}

// The net price of one unit: the price less each discount on what remains,
// to the cent, halves away from zero (exact integers throughout).
std::string UnitNet(const std::string& prezzo, const std::vector<std::string>& sconti)
{
    __int128 numeratore = Cents(prezzo);
    __int128 denominatore = 1;
    for (const std::string& s : sconti) {
        const long long d = s.find_first_not_of(' ') == std::string::npos ? 0 : Cents(s.substr(0, s.find(' ')));
        if (d == 0)
            continue;
        numeratore *= 10000 - d;
        denominatore *= 10000;
    }
    const long long centesimi = static_cast<long long>((2 * numeratore + denominatore) / (2 * denominatore));
    return std::to_string(centesimi / 100) + "." + (centesimi % 100 < 10 ? "0" : "") + std::to_string(centesimi % 100);
}

bool Active(const std::vector<std::string>& hostSession, int n)
{
    return std::find(hostSession.begin(), hostSession.end(), "FLG[" + std::to_string(n) + "]=S") != hostSession.end();
}

}  // namespace

TEST(ArticleListsDemo, CurrentCustomerPrices)
{
    REQUIRE_DEMO_HOST();
    const std::string cliente = "100369";  // agent 001's: a discount for any brand, two net prices in 7/225
    const std::string marchio = "7";
    const std::string categoria = "225";

    // Where brand and category stand in the lists (the brands' first item is the search).
    int indiceMarchio = 1;
    for (const std::string& r : CorpusLines(kCatalogoHost / "cat1.txt")) {
        if (r.substr(0, 4) == Filled(marchio, 4))
            break;
        ++indiceMarchio;
    }
    int indiceCategoria = 0;
    for (const std::string& r : CorpusLines(kCatalogoHost / "cat2-x-cat1.txt")) {
        if (r.size() != 38 || r.substr(0, 4) != Filled(marchio, 4))
            continue;
        if (r.substr(4, 4) == Filled(categoria, 4))
            break;
        ++indiceCategoria;
    }

    ScratchDir d;
    fs::create_directories(d.Path() / "dati/vetrina");
    std::ofstream(d.Path() / "dati/vetrina/cliente.txt", std::ios::binary) << cliente << "\r\nHotel\r\n";
    const QString cartella = QString::fromStdString(d.Path().string());
    const ProgramRun e =
            Execute(cartella, QString::fromLatin1(kPrimoLoginZudeze) + QStringLiteral(R"(click LabelCercaCat1
wait ListView1 visible
pick ListView1 %1
waittext LabelCerca Ricerca per categoria
pick ListView1 %2
waittext LabelLabelTitolo Cerca articolo
wait ListView1 visible
dump %3/dump.jsonl
quit
)")
                                                                               .arg(indiceMarchio)
                                                                               .arg(indiceCategoria)
                                                                               .arg(cartella));
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const QJsonArray voci = e.widget.at(QStringLiteral("ListView1")).value(QStringLiteral("items")).toArray();

    // The test's own reading of the rules on the host's files.
    const std::vector<std::string> hostSession = CorpusLines(kCatalogoHost / "sessione-zudeze.txt");
    std::optional<std::vector<std::string>> sconti;
    for (const std::string& r : CorpusLines(kCatalogoHost / "sconti.txt")) {
        const std::vector<std::string> c = Fields(r);
        if (c.size() >= 6 && c[0] == cliente && (c[1].empty() || c[1] == marchio) &&
            (c[2].empty() || c[2] == categoria)) {
            sconti = std::vector<std::string>{c[3], c[4], c[5]};
            break;
        }
    }
    ASSERT_TRUE(sconti) << "the demo customer has lost his discount";
    std::map<std::string, std::pair<std::string, std::string>> netti;
    for (const std::string& r : CorpusLines(kCatalogoHost / "netti.txt")) {
        const std::vector<std::string> c = Fields(r);
        if (c.size() >= 4 && c[0] == cliente)
            netti[c[1]] = {Filled(c[2], 10), Filled(c[3], 10)};
    }
    std::vector<std::string> righeAttese;
    std::vector<std::string> nettiAttesi;
    int conNetto = 0;
    for (const std::string& r : CorpusLines(kCatalogoHost / "art-x-cat1.txt")) {
        const std::vector<std::string> c = Fields(r);
        if (c.size() < 15 || c[0] != marchio || c[1] != categoria)
            continue;
        std::string prezzo = c[5];
        std::vector<std::string> inVigore = *sconti;
        std::string mostrato = (*sconti)[0] + " scc";  // one discount, written with its decimals
        if (const auto n = netti.find(c[2]); n != netti.end()) {
            ++conNetto;
            prezzo = n->second.first;
            inVigore = {n->second.second, "", ""};
            mostrato = Cents(n->second.second.substr(0, n->second.second.find(' '))) ? n->second.second + " net"
                                                                                         : "";
        }
        std::string dettaglio = c[2] + " " + prezzo + (mostrato.empty() ? "" : " Sc% " + mostrato);
        if (Active(hostSession, 6))
            dettaglio += " Esi=" + c[14];
        if (Active(hostSession, 7))
            dettaglio += " IVA=" + c[13];
        if (Active(hostSession, 13))
            dettaglio += " " + (c[7].empty() ? std::string("0") : c[7]) + " ";
        righeAttese.push_back(dettaglio);
        nettiAttesi.push_back(UnitNet(prezzo, inVigore));
    }
    ASSERT_EQ(conNetto, 2) << "the demo catalogue changed: choose another customer or pair";
    ASSERT_EQ(static_cast<std::size_t>(voci.size()), righeAttese.size());
    for (qsizetype i = 0; i < voci.size(); ++i)
        EXPECT_EQ(voci[i].toObject().value(QStringLiteral("detail")).toString().toStdString(),
                  righeAttese[static_cast<std::size_t>(i)]);

    // The rows the article detail will take: their price and discounts give,
    // by the program's arithmetic, the unit price the test worked out.
    const std::vector<std::string> tmpgrid = CorpusLines(d.Path() / "dati/vetrina/tmpgrid.txt");
    ASSERT_EQ(tmpgrid.size(), nettiAttesi.size());
    for (std::size_t i = 0; i < tmpgrid.size(); ++i) {
        const std::vector<std::string> c = Fields(tmpgrid[i]);
        ASSERT_GE(c.size(), 9u);
        const std::optional<PriceDetail> calcolo = CalcolaDettaglio(c[1], {c[2], c[3], c[4]}, "1");
        ASSERT_TRUE(calcolo) << tmpgrid[i];
        EXPECT_EQ(calcolo->nettoUnitario, Filled("", 9 - nettiAttesi[i].size()) + nettiAttesi[i]) << tmpgrid[i];
    }
}

// On the demo catalogue's sorted files, the binary search finds exactly the
// lines the read from the top finds, for every prefix of one to three
// characters that starts a code or a description.
TEST(ArticleListsDemo, BinarySearchLikeReadingFromStart)
{
    REQUIRE_DEMO_HOST();
    for (const auto& [nome, campo] : {std::pair{"art-x-cod.txt", 1}, std::pair{"art-x-des.txt", 2}}) {
        const std::string file = (kCatalogoHost / nome).string();
        ASSERT_TRUE(SortedFile(file, campo)) << nome;
        std::set<std::string> prefissi{"", "zzz", "\xe8"};
        const std::vector<std::string> righe = CorpusLines(file);
        for (std::size_t i = 0; i < righe.size(); i += 37) {
            const std::string valore = Fields(righe[i]).at(static_cast<std::size_t>(campo - 1));
            for (std::size_t n = 1; n <= 3 && n <= valore.size(); ++n)
                prefissi.insert(valore.substr(0, n));
        }
        for (const std::string& p : prefissi) {
            EXPECT_EQ(FindInSortedFile(file, campo, p, 21), FindSequentially(file, campo, p, 21)) << nome << " " << p;
        }
    }
}
