#pragma once
// The showcase's article lists, item by item: the articles of one brand and
// category, the article search and the cart, each with the customer's prices
// and the row it leaves in "tmpgrid.txt" for the article detail.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_records.h"
#include "catalogue/prices.h"
#include "catalogue/session_flags.h"

// One item of a list: its text, its detail line (which begins with the
// article code and a blank), its article code, and its row of "tmpgrid.txt"
// (the fields of ListRow, without the line end).
struct ArticleItem {
    std::string testo;
    std::string dettaglio;
    std::string codice;
    std::string riga;
};

// Who the prices are for: the customer's code and price list, the session's
// switches (stock, VAT, other price lists) and, for the search, the
// customer's discount table.
struct CustomerPrices {
    std::string codCliente;
    int listino = 1;
    SessionFlags flag;
    const std::vector<DiscountItem>* tabella = nullptr;
};

// The files a list reads.
struct ArticleFiles {
    std::string perCategoria;   // "art-x-cat1.txt"
    std::string sconti;
    std::string netti;
};

// The articles of a brand and a category, in file order, with one customer
// discount for the whole list and the net prices of "netti.txt" merged in.
std::vector<ArticleItem> PairArticles(const ArticleFiles& file, const CustomerPrices& cliente,
                                              std::string_view marchio, std::string_view categoria);

// How the search reads: by code (field 1 of "art-x-cod.txt") or by description
// (field 2 of "art-x-des.txt"), up to `massimo` matches (0: no limit). The
// advanced cart grid lists the whole file with an empty text, and only the
// articles with a net price with `soloNetti`.
struct SearchRequest {
    int tipo = 1;
    std::string testo;
    std::size_t massimo = 21;
    bool soloNetti = false;
};
constexpr std::size_t kMassimoRicerca = 21;

// The matching records of the search file (the sequential read and the
// binary search give the same lines: `ordinato` says the file is sorted).
std::vector<ArticleItem> SearchedArticles(const std::string& file, bool ordinato, const SearchRequest& richiesta,
                                          const CustomerPrices& cliente);

// The cart list: its article items, then its total rows, or none of those
// when a number of the cart is no number (the caller says so).
struct CartList {
    std::vector<ArticleItem> articoli;
    std::optional<CartTotals> totali;
};
CartList CartArticles(const std::string& fileCarrello, const SessionFlags& flag);
