#pragma once
// A customer's prices: the price list, the discounts by brand and category
// and the net prices by article, as the showcase's lists show them. Texts are
// the catalogue's as written; numbers are read with ValoreNumerico.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_records.h"
#include "catalogue/records.h"
#include "core/decimal.h"

// A number from a text: blank gives 0; "," reads as "."; only the first word
// counts; a word that is not a number in full gives 0 and sets `errore`
// (which is never cleared here).
double ValoreNumerico(std::string_view testo, bool& errore);

// The same number, exact: money is computed with these.
Decimal DecimalValue(std::string_view testo, bool& errore);

// The total of discounts applied one after the other on what remains, in
// percent: 10, 5 and 0 give 14.5.
Decimal TotalDiscount(const Decimal& d1, const Decimal& d2, const Decimal& d3);

// VAT, a fixed 22 percent: the factor that adds it.
inline Decimal FullVat()
{
    return *Decimal::FromWord("1.22");
}

// The article detail's results: the net unit price and the row, each without
// and with VAT, right-aligned in 9 with 2 decimals. None when a price,
// discount or quantity is no number.
struct PriceDetail {
    std::string nettoUnitario;
    std::string nettoUnitarioIvato;
    std::string riga;
    std::string rigaIvata;
};
std::optional<PriceDetail> CalcolaDettaglio(std::string_view prezzo, const std::array<std::string, 3>& sconti,
                                          std::string_view quantita);

// A cart line's numbers, as written.
struct CartLine {
    std::string prezzo;
    std::array<std::string, 3> sconti;
    std::string quantita;
};
// The cart list's total rows: "IMPONIBILE=…" with its detail "Tot … Pz Sconti=…",
// "TOT IVATO= …", and "( Imponibile lordo=… )" when the gross total is above 0.
// None when a number of a line is no number.
struct CartTotals {
    std::string imponibile;
    std::string dettaglio;
    std::string ivato;
    std::optional<std::string> lordo;
};
std::optional<CartTotals> ComputeCartTotals(const std::vector<CartLine>& righe);

// A customer's three discounts in force and the text that shows them.
struct DiscountsInForce {
    std::array<std::string, 3> sconti;  // "10.00" is shortened to "10"
    std::string testo;                   // "10+5 scc"; empty when all three are blank
};
DiscountsInForce CustomerDiscounts(std::string_view d1, std::string_view d2, std::string_view d3);

// The price list's price and the article discount that goes with it (lists
// 3 to 6 have none).
struct ListPrice {
    std::string_view prezzo;
    std::string_view sconto;
};
ListPrice PriceForList(const Article& a, int listino);

// The price list of a customer of "clienti.txt" (the first record with that
// code); 1 without one.
int ListinoCliente(const std::string& fileClienti, std::string_view codice);

// One entry of the customer's discount table, blank-padded to its widths:
// longer codes are cut.
inline constexpr std::size_t kLarghezzaArticoloTabella = 20;
struct DiscountItem {
    std::string article;    // kLarghezzaArticoloTabella
    std::string marchio;    // 10
    std::string categoria;  // 10
    std::string netto;      // 10
    std::array<std::string, 3> sconti;  // 10 each
};
// The customer's "sconti.txt" records in file order, then the "netti.txt" ones.
std::vector<DiscountItem> CaricaScontiCliente(const std::string& fileSconti, const std::string& fileNetti,
                                            std::string_view codCliente);

// A net price and its discount (each 10 characters, blank-padded).
struct NetPrice {
    std::string prezzo;
    std::string sconto;
};

// The search list's lookup of an article in the customer's table.
struct ArticleDiscounts {
    DiscountsInForce sconti;
    std::optional<NetPrice> netto;
};
ArticleDiscounts ScontiArticolo(const std::vector<DiscountItem>& tabella, std::string_view article,
                                  std::string_view marchio, std::string_view categoria);

// The brand and category list's discount: the first record of the customer
// whose brand and category are empty or those of the list.
std::optional<std::array<std::string, 3>> DiscountForBrandCategory(const std::string& fileSconti,
                                                                      std::string_view codCliente,
                                                                      std::string_view marchio,
                                                                      std::string_view categoria);

// The net prices of "netti.txt" walked in step with a list in ascending
// article order.
class CercaPrezzoNetto {
public:
    CercaPrezzoNetto(const std::string& fileNetti, std::string codCliente);
    std::optional<NetPrice> Find(std::string_view article);

private:
    LineReader file_;
    std::string cliente_;
    std::string riga_;       // the look-ahead line
    RecordFields campi_;      // ... its fields
    std::string prossima_;
    bool vuoto_ = true;
    bool ultima_ = false;
};
