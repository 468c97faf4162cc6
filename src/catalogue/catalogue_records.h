#pragma once
// The records of the catalogue's semicolon files, field by field, and the
// rows of the last list ("tmpgrid.txt"). Texts are taken as written (host
// bytes); readers that trim say so.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/records.h"

// An article of "art-x-cat1.txt", "art-x-cod.txt" or "art-x-des.txt": views
// into the record's line, valid while the line is (lists read a million).
struct Article {
    std::string_view marchio;
    std::string_view categoria;
    std::string_view codice;
    std::string_view descrizione1;
    std::string_view descrizione2;
    std::array<std::string_view, 6> prices;   // price lists 1 to 6
    std::string_view sconto1;                  // article discounts of lists 1 and 2
    std::string_view sconto2;
    std::string_view iva;
    std::string_view esistenza;
};
// "art-x-cat1.txt": brand, category, code, description (two parts), then the prices.
Article ArticleByCategory(const RecordFields& c);
// "art-x-cod.txt" and "art-x-des.txt": code, description (two parts), brand, category, then the prices.
Article ArticleByIndex(const RecordFields& c);

// "sconti.txt": a customer's discounts for a brand and a category (empty: any).
struct CustomerDiscount {
    std::string cliente;
    std::string marchio;
    std::string categoria;
    std::array<std::string, 3> sconti;
};
CustomerDiscount DiscountFromRecord(const RecordFields& c);

// "netti.txt": the net price agreed with a customer for an article; price and
// discount keep at most 10 characters.
struct CustomerNetPrice {
    std::string cliente;
    std::string article;
    std::string netto;
    std::string sconto;
};
CustomerNetPrice NetFromRecord(const RecordFields& c);

// "codalt.txt": an article's colour (field 3; blank colours are no colour).
struct ArticleColour {
    std::string article;
    std::string colore;
};
ArticleColour ColourFromRecord(const RecordFields& c);

// "clienti.txt" (and an agent's customer files).
struct Customer {
    std::string nome;
    std::string nome2;
    std::string indirizzo;
    std::string localita;    // postcode and town, as written
    std::string codice;
    std::string pagamento;
    int listino = 1;         // 2 to 6 select that list; anything else is list 1
    std::string giro;        // a route file's field 6
};
Customer CustomerFromRecord(const RecordFields& c);
// The first customer of "clienti.txt" with that code (field 5), read a line
// at a time: the file holds every customer of the company.
std::optional<Customer> CustomerOfCode(const std::string& fileClienti, std::string_view codice);
// A customer code as a key: trimmed, and padded with blanks to 4 when shorter
// (the lists show it trimmed; the files write short codes padded).
std::string CustomerKey(std::string_view codice);
// Whether two customer codes name the same customer: blanks around them do
// not count, wherever a file wrote the code.
bool SameCustomer(std::string_view a, std::string_view b);
// Customer codes in the order of files sorted by them (blanks around them do not count).
int CompareCustomers(std::string_view a, std::string_view b);
// The town as displays show it: without a leading postcode (six digits or
// blanks) and its blank.
std::string TownWithoutPostcode(std::string_view localita);
// The weekday a route names ("LUN" ... "DOM"), or empty.
std::string RoundDay(std::string_view giro);

// "pagamenti.txt": the code before the first ";", the description the rest
// of the line without its last character.
struct Payment {
    std::string codice;
    std::string descrizione;
};
Payment PaymentFromLine(std::string_view riga);

// An article row of "tmpgrid.txt".
struct ListRow {
    std::string codice;
    std::string prezzo;
    std::array<std::string, 3> sconti;
    std::string descrizione1;
    std::string descrizione2;
    std::string iva;
    std::string esistenza;
};
std::string WriteListRow(const ListRow& r);
ListRow ListRowFromRecord(const RecordFields& c);
