#pragma once
// The demo company's catalogue as the end-to-end tests read it on their own,
// from the host's files: where a brand, a category and an article stand in
// the showcase's lists, and the cart line the layouts give for an article.
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/file_lines.h"

inline const std::filesystem::path kCatalogoDemo = "/home/zudeze/web/vetrina-app";

// The brand's item in the brand list (the first item is the search).
inline int BrandIndex(const std::string& marchio)
{
    int indice = 1;
    for (const std::string& r : CorpusLines(kCatalogoDemo / "cat1.txt")) {
        if (r.substr(0, 4) == (marchio + "    ").substr(0, 4))
            break;
        ++indice;
    }
    return indice;
}

// The brand's first category (the category list's first item).
inline std::string FirstCategory(const std::string& marchio)
{
    for (const std::string& r : CorpusLines(kCatalogoDemo / "cat2-x-cat1.txt")) {
        if (r.size() == 38 && r.substr(0, 4) == (marchio + "    ").substr(0, 4)) {
            std::string c = r.substr(4, 4);
            c.erase(c.find_last_not_of(' ') + 1);
            return c;
        }
    }
    return {};
}

// The articles of a brand and category in list order, with their fields and
// whether they are sold in colours.
struct DemoArticle {
    int indice;
    std::vector<std::string> campi;
    bool colori;
};
inline std::vector<DemoArticle> DemoArticles(const std::string& marchio, const std::string& categoria)
{
    std::vector<std::string> colorati;
    for (const std::string& r : CorpusLines(kCatalogoDemo / "codalt.txt")) {
        const std::vector<std::string> c = Fields(r);
        if (c.size() >= 3 && (colorati.empty() || colorati.back() != c[0]))
            colorati.push_back(c[0]);
    }
    std::vector<DemoArticle> articoli;
    for (const std::string& r : CorpusLines(kCatalogoDemo / "art-x-cat1.txt")) {
        const std::vector<std::string> f = Fields(r);
        if (f.size() >= 15 && f[0] == marchio && f[1] == categoria)
            articoli.push_back({static_cast<int>(articoli.size()), f,
                                std::find(colorati.begin(), colorati.end(), f[2]) != colorati.end()});
    }
    return articoli;
}

// The customer's first discount record for the pair, "dd.00" written "dd";
// none (all empty) without one.
inline std::array<std::string, 3> DemoDiscounts(const std::string& cliente, const std::string& marchio,
                                             const std::string& categoria)
{
    for (const std::string& r : CorpusLines(kCatalogoDemo / "sconti.txt")) {
        const std::vector<std::string> f = Fields(r);
        if (f.size() >= 6 && f[0] == cliente && (f[1].empty() || f[1] == marchio) &&
            (f[2].empty() || f[2] == categoria)) {
            std::array<std::string, 3> d;
            for (std::size_t i = 0; i < 3; ++i)
                d[i] = f[3 + i].size() == 5 && f[3 + i].substr(2) == ".00" ? f[3 + i].substr(0, 2) : f[3 + i];
            return d;
        }
    }
    return {};
}

// The cart line of an article put in from its list with `quantita`: the
// price of the customer's list (1 or 3 here) and his discounts, or the
// article's own discount of list 1 without them.
inline std::string DemoCartLine(const DemoArticle& a, const std::string& quantita, int listino,
                                    const std::array<std::string, 3>& sconti)
{
    const std::string prezzo = listino == 3 ? a.campi[9] : a.campi[5];
    std::array<std::string, 3> d = sconti;
    if (d[0].empty() && d[1].empty() && d[2].empty())
        d = {listino == 1 ? a.campi[6] : std::string(), "", ""};
    return a.campi[2] + ";" + a.campi[3] + ";" + a.campi[4] + ";" + quantita + ";" + prezzo + ";" + d[0] + ";" + d[1] +
           ";" + d[2] + ";";
}

// Three articles of the pair in list order: the first in colours, the other
// two without (none where the pair has not such three).
struct ThreeArticles {
    std::optional<DemoArticle> a, b, c;
};
inline ThreeArticles ThreeDemoArticles(const std::string& marchio, const std::string& categoria)
{
    ThreeArticles t;
    for (const DemoArticle& x : DemoArticles(marchio, categoria)) {
        if (!t.a && x.colori)
            t.a = x;
        else if (t.a && !x.colori && !t.b)
            t.b = x;
        else if (t.b && !x.colori && !t.c)
            t.c = x;
    }
    return t;
}
