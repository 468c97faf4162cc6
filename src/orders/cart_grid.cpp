#include "orders/cart_grid.h"

#include <cstdio>

#include "catalogue/prices.h"
#include "catalogue/records.h"
#include "core/decimal.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"
#include "orders/cart.h"
#include "orders/cart_files.h"

namespace {

// Above this a typed number is taken for a slip of the finger: it is no
// quantity, price or percent anyone sells with, and it keeps every product exact.
const Decimale kLimite = Decimale::Intero(1'000'000'000);

std::string vuotoSeZero(std::string_view testo)
{
    return testo == "0" ? std::string() : std::string(testo);
}

// The value of a cell when it may stand (see CellaNumericaValida).
std::optional<Decimale> valoreCella(int colonna, std::string_view testo)
{
    bool errore = false;
    const Decimale v = ValoreDecimale(testo, errore);
    if (errore || v.Negativo() || !(v - kLimite).Negativo())
        return std::nullopt;
    if (colonna == kColSconto && (Decimale::Intero(100) - v).Negativo())
        return std::nullopt;
    return v;
}

// What a printed amount stands for: the value rounded to the cent.
Decimale toTheCent(const Decimale& value)
{
    return Decimale::DaParola(value.Formatta(0, 2)).value_or(Decimale());
}

std::string campoSicuro(std::string testo)
{
    for (char& c : testo) {
        if (c == ';')
            c = ',';
        else if (c == '\r' || c == '\n')
            c = ' ';
    }
    return testo;
}

}  // namespace

bool RigaGriglia::Vuota() const
{
    return TestoVuoto(codice) && TestoVuoto(descrizione) && TestoVuoto(quantita) && TestoVuoto(prezzo) &&
           TestoVuoto(sconto);
}

std::vector<RigaGriglia> RigheDaCarrello(const std::string& fileCarrello)
{
    std::vector<RigaGriglia> righe(kRigheGriglia);
    LettoreRighe file(fileCarrello);
    CampiRecord c;
    std::string linea;
    for (RigaGriglia& r : righe) {
        if (!file.Prossima(linea))
            break;
        c.Leggi(linea);
        r.codice = c[1];
        r.descrizione = std::string(c[2]) + std::string(c[3]);
        r.quantita = vuotoSeZero(c[4]);
        r.prezzo = vuotoSeZero(c[5]);
        r.sconto = vuotoSeZero(c[6]);
        r.discount2 = c[7];
        r.discount3 = c[8];
        r.iva = c[9];
    }
    return righe;
}

TotaliGriglia GridZudeze_Calcola(std::vector<RigaGriglia>& righe)
{
    const Decimale zero;
    Decimale imponibile, iva;
    for (RigaGriglia& r : righe) {
        // A value that may not stand in its cell counts as 0, hidden or not.
        const auto value = [&](int colonna, const std::string& testo) {
            return valoreCella(colonna, testo).value_or(zero);
        };
        const Decimale q = value(kColQuantita, r.quantita);
        const Decimale p = value(kColPrezzo, r.prezzo);
        const Decimale discount =
            ScontoTotale(value(kColSconto, r.sconto), value(kColSconto, r.discount2), value(kColSconto, r.discount3));
        const Decimale aliquota = value(kColPrezzo, r.iva);
        const Decimale importo = p * q;
        const Decimale netto = importo - (importo * discount).Centesimo();
        r.totale = netto.Positivo() ? netto.Formatta(7, 2) : std::string();
        if (aliquota.Positivo())
            iva = iva + (aliquota * netto).Centesimo();
        imponibile = imponibile + netto;
    }
    // As on the order's summary: the total adds up the two amounts printed above it.
    const Decimale printedTaxable = toTheCent(imponibile);
    const Decimale printedVat = toTheCent(iva);
    return {printedTaxable.Formatta(10, 2), printedVat.Formatta(10, 2),
            (printedTaxable + printedVat).Formatta(10, 2)};
}

bool CellaNumericaValida(int colonna, std::string_view testo)
{
    return TestoVuoto(testo) || valoreCella(colonna, testo).has_value();
}

std::string MessaggioDatoNonValido(int rigaArticolo, int colonna)
{
    char testo[64];
    std::snprintf(testo, sizeof testo, "Dato non valido a riga %2d, colonna %2d", rigaArticolo, colonna);
    return testo;
}

std::vector<std::string> CelleNonValide(const std::vector<RigaGriglia>& righe)
{
    std::vector<std::string> messaggi;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const RigaGriglia& r = righe[i];
        const std::pair<int, const std::string*> celle[] = {
            {kColQuantita, &r.quantita}, {kColPrezzo, &r.prezzo}, {kColSconto, &r.sconto}};
        for (const auto& [colonna, testo] : celle) {
            if (!CellaNumericaValida(colonna, *testo))
                messaggi.push_back(MessaggioDatoNonValido(static_cast<int>(i) + 1, colonna));
        }
    }
    return messaggi;
}

std::optional<std::size_t> RowWithCode(const std::vector<RigaGriglia>& righe, std::string_view codice,
                                       std::optional<std::size_t> esclusa)
{
    const std::string chiave = TogliSpazi(codice);
    if (chiave.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        if (i != esclusa && TogliSpazi(righe[i].codice) == chiave)
            return i;
    }
    return std::nullopt;
}

std::string AlreadyInGridMessage(int rigaArticolo)
{
    return "Articolo gia' presente alla riga " + std::to_string(rigaArticolo);
}

void EliminaRigaGriglia(std::vector<RigaGriglia>& righe, std::size_t indice)
{
    if (indice >= righe.size())
        return;
    righe.erase(righe.begin() + static_cast<std::ptrdiff_t>(indice));
    righe.emplace_back();
}

std::vector<std::string> RigheCarrelloDaGriglia(const std::vector<RigaGriglia>& righe)
{
    const std::string secondDescription;  // joined to the first in the grid
    std::vector<std::string> linee;
    for (const RigaGriglia& r : righe) {
        if (r.Vuota())
            continue;
        std::string line;
        for (const std::string* field : {&r.codice, &r.descrizione, &secondDescription, &r.quantita, &r.prezzo,
                                         &r.sconto, &r.discount2, &r.discount3, &r.iva})
            line += campoSicuro(*field) + ";";
        linee.push_back(std::move(line));
    }
    return linee;
}

std::vector<std::string> RigheDaSalvare(const std::vector<std::string>& carrello, const std::vector<RigaGriglia>& righe)
{
    std::vector<std::string> linee = RigheCarrelloDaGriglia(righe);
    // A cart longer than the grid: the lines it never showed stay as they are.
    if (carrello.size() > static_cast<std::size_t>(kRigheGriglia))
        linee.insert(linee.end(), carrello.begin() + kRigheGriglia, carrello.end());
    return linee;
}

void Salva_Dati_Griglia_Carrello(Cart& carrello, const std::vector<RigaGriglia>& righe)
{
    carrello.ReplaceLines(RigheDaSalvare(RigheDelFile(carrello.Files().articoli), righe));
}
