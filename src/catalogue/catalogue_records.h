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
struct Articolo {
    std::string_view marchio;
    std::string_view categoria;
    std::string_view codice;
    std::string_view descrizione1;
    std::string_view descrizione2;
    std::array<std::string_view, 6> prezzi;   // price lists 1 to 6
    std::string_view sconto1;                  // article discounts of lists 1 and 2
    std::string_view sconto2;
    std::string_view iva;
    std::string_view esistenza;
};
// "art-x-cat1.txt": brand, category, code, description (two parts), then the prices.
Articolo ArticoloPerCategoria(const CampiRecord& c);
// "art-x-cod.txt" and "art-x-des.txt": code, description (two parts), brand, category, then the prices.
Articolo ArticoloPerIndice(const CampiRecord& c);

// "sconti.txt": a customer's discounts for a brand and a category (empty: any).
struct ScontoCliente {
    std::string cliente;
    std::string marchio;
    std::string categoria;
    std::array<std::string, 3> sconti;
};
ScontoCliente ScontoDaRecord(const CampiRecord& c);

// "netti.txt": the net price agreed with a customer for an article; price and
// discount keep at most 10 characters.
struct NettoCliente {
    std::string cliente;
    std::string articolo;
    std::string netto;
    std::string sconto;
};
NettoCliente NettoDaRecord(const CampiRecord& c);

// "codalt.txt": an article's colour (field 3; blank colours are no colour).
struct ColoreArticolo {
    std::string articolo;
    std::string colore;
};
ColoreArticolo ColoreDaRecord(const CampiRecord& c);

// "clienti.txt" (and an agent's customer files).
struct Cliente {
    std::string nome;
    std::string nome2;
    std::string indirizzo;
    std::string localita;    // postcode and town, as written
    std::string codice;
    std::string pagamento;
    int listino = 1;         // 2 to 6 select that list; anything else is list 1
    std::string giro;        // a route file's field 6
};
Cliente ClienteDaRecord(const CampiRecord& c);
// The first customer of "clienti.txt" with that code (field 5), read a line
// at a time: the file holds every customer of the company.
std::optional<Cliente> ClienteDelCodice(const std::string& fileClienti, std::string_view codice);
// A customer code as a key: trimmed, and padded with blanks to 4 when shorter
// (the lists show it trimmed; the files write short codes padded).
std::string ChiaveCliente(std::string_view codice);
// Whether two customer codes name the same customer: blanks around them do
// not count, wherever a file wrote the code.
bool StessoCliente(std::string_view a, std::string_view b);
// Customer codes in the order of files sorted by them (blanks around them do not count).
int ConfrontaClienti(std::string_view a, std::string_view b);
// The town as displays show it: without a leading postcode (six digits or
// blanks) and its blank.
std::string LocalitaSenzaCap(std::string_view localita);
// The weekday a route names ("LUN" ... "DOM"), or empty.
std::string GiornoDelGiro(std::string_view giro);

// "pagamenti.txt": the code before the first ";", the description the rest
// of the line without its last character.
struct Pagamento {
    std::string codice;
    std::string descrizione;
};
Pagamento PagamentoDaRiga(std::string_view riga);

// An article row of "tmpgrid.txt".
struct RigaElenco {
    std::string codice;
    std::string prezzo;
    std::array<std::string, 3> sconti;
    std::string descrizione1;
    std::string descrizione2;
    std::string iva;
    std::string esistenza;
};
std::string ScriviRigaElenco(const RigaElenco& r);
RigaElenco RigaElencoDaRecord(const CampiRecord& c);
// The first row of the file whose code, trimmed, is `codice` trimmed.
std::optional<RigaElenco> LeggiRigaTmpgrid(const std::string& file, std::string_view codice);
