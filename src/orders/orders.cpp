#include "orders/orders.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "catalogue/catalogue_records.h"
#include "catalogue/prices.h"
#include "catalogue/records.h"
#include "core/file_helpers.h"
#include "core/list_limits.h"
#include "core/text_helpers.h"

namespace {

std::string chiusi(const std::vector<std::string_view>& campi)
{
    std::string r;
    for (std::string_view c : campi)
        (r += c) += ';';
    return r;
}

std::string intestazione(const TestataOrdine& t)
{
    return chiusi({t.cliente, t.agente, t.pagamento, t.data, t.ora});
}

bool stessoOrdine(std::string_view riga, const OrdineInArchivio& o)
{
    return StessoCliente(CampoRecord(riga, 1), o.cliente) && CampoRecord(riga, 4) == o.data &&
           CampoRecord(riga, 5) == o.ora;
}

// The record's text after its key, split at the next ";".
std::pair<std::string, std::string> dopoChiave(std::string_view riga)
{
    const std::string_view resto = riga.substr(std::min(riga.find(';') + 1, riga.size()));
    const std::size_t p = resto.find(';');
    if (p == std::string_view::npos)
        return {};
    return {std::string(resto.substr(0, p)), std::string(resto.substr(p + 1))};
}

std::string importo(const Decimale& d)
{
    return d.Formatta(0, 2);
}

}  // namespace

std::vector<PagamentoCliente> Pagamenti(const std::string& filePagamenti)
{
    std::vector<PagamentoCliente> p;
    LettoreRighe lettore(filePagamenti, kFilePiccolo);
    for (std::string r; p.size() < kRigheMassimeElenco && lettore.Prossima(r);) {
        const Pagamento pag = PagamentoDaRiga(r);
        p.push_back({pag.codice, pag.descrizione});
    }
    return p;
}

PagamentoCliente Pagamento_Cliente(const std::string& fileClienti, const std::string& filePagamenti,
                                   std::string_view codCliente)
{
    const std::optional<Cliente> cliente = ClienteDelCodice(fileClienti, codCliente);
    const std::string codice = cliente ? cliente->pagamento : std::string();
    for (const PagamentoCliente& p : Pagamenti(filePagamenti)) {
        if (p.codice == codice && !TestoVuoto(p.descrizione))
            return p;
    }
    return {};
}

std::optional<OrdineComposto> ComponiOrdine(const FileCarrello& carrello, const TestataOrdine& testata,
                                            const std::string& filePagamenti)
{
    std::vector<std::string> articoli = RigheDelFile(carrello.articoli);
    // A line that names no article (blank, or cut short) is no article line:
    // it would go to headquarters as an order of nothing.
    std::erase_if(articoli, [](const std::string& riga) { return TestoVuoto(CampoRecord(riga, 1)); });
    if (articoli.empty())
        return std::nullopt;
    const std::vector<std::string> colori = RigheDelFile(carrello.colori);
    const std::vector<std::string> note = RigheDelFile(carrello.note);
    OrdineComposto o;
    std::vector<std::string>& conferma = o.righeConferma;
    conferma.push_back(Riga_Conferma("Codice articolo", "Descrizione", "Qta", "Prezzo", "Sc1", "Sc2", "Sc3"));
    const std::string testa = intestazione(testata);
    Decimale lordo, sconti, netto;
    CampiRecord campi;
    for (const std::string& riga : articoli) {
        o.righeArchivio.push_back(testa + riga);
        campi.Leggi(riga);
        const std::string codice(campi[1]);
        const std::string quantita = TogliSpazi(campi[4]), prezzo = TogliSpazi(campi[5]);
        const std::array<std::string, 3> d{TogliSpazi(campi[6]), TogliSpazi(campi[7]), TogliSpazi(campi[8])};
        conferma.push_back(Riga_Conferma(codice, campi[2], quantita, prezzo, d[0], d[1], d[2]));
        // A number that is none counts as 0 here.
        bool errore = false;
        const Decimale percento = ScontoTotale(ValoreDecimale(d[0], errore), ValoreDecimale(d[1], errore),
                                               ValoreDecimale(d[2], errore));
        const Decimale rigaLorda = ValoreDecimale(prezzo, errore) * ValoreDecimale(quantita, errore);
        const Decimale sconto = (rigaLorda * percento).Centesimo();
        lordo = lordo + rigaLorda;
        sconti = sconti + sconto;
        netto = netto + (rigaLorda - sconto);
        if (!TestoVuoto(campi[3]))
            conferma.push_back(Riga_Conferma("", campi[3], "", "", "", "", ""));
        const std::string chiave = TogliSpazi(codice);
        for (const std::string& c : colori) {
            if (chiave.empty() || TogliSpazi(ChiaveRecord(c)) != chiave)
                continue;
            // A record written before values were kept whole may hold a ";" of its own.
            const auto [grezzo, grezza] = dopoChiave(c);
            const std::string colore = CampoSicuro(grezzo), qta = CampoSicuro(grezza);
            o.righeArchivio.push_back(testa + chiusi({"", colore, "", qta, "", "", "", ""}));
            conferma.push_back(Riga_Conferma("", colore, qta, "", "", "", ""));
        }
        for (const std::string& n : note) {
            if (TogliSpazi(ChiaveRecord(n)) != chiave)
                continue;
            const std::size_t inizio = n.find(';') + 1;
            const std::string pezzo =
                CampoSicuro(n.size() > inizio ? n.substr(inizio, n.size() - 1 - inizio) : std::string());
            o.righeArchivio.push_back(testa + chiusi({"", pezzo, "", "", "", "", "", ""}));
            conferma.push_back(Riga_Conferma("", pezzo, "", "", "", "", ""));
        }
    }

    // The totals: VAT a flat 22 percent of the net; the total is the net and
    // the VAT as printed, each rounded to the cent once.
    const auto riga = [&](const char* etichetta, const Decimale& valore) {
        conferma.push_back(Riga_Conferma("", etichetta, "", importo(valore), "", "", ""));
    };
    const auto vuota = [&] { conferma.push_back(Riga_Conferma("", "", "", "", "", "", "")); };
    vuota();
    if (!sconti.Positivo()) {
        riga("Imponibile:         ", netto);
    } else {
        riga("Imponibile lordo:   ", lordo);
        riga("Sconti:             ", sconti);
        riga("Imponibile scontato:", netto);
    }
    const Decimale nettoStampato = *Decimale::DaParola(importo(netto));
    const Decimale iva = *Decimale::DaParola(importo(nettoStampato * *Decimale::DaParola("0.22")));
    riga("IVA:                ", iva);
    riga("TOTALE (EURO):      ", nettoStampato + iva);
    vuota();
    conferma.push_back(Riga_Conferma("", "Pagamento:", "", "", "", "", ""));
    std::string descrizione;
    for (const PagamentoCliente& p : Pagamenti(filePagamenti)) {
        if (p.codice == testata.pagamento) {
            descrizione = p.descrizione;
            break;
        }
    }
    conferma.push_back(Riga_Conferma("", descrizione, "", "", "", "", ""));
    return o;
}

std::string OraLibera(const std::string& archivio, std::string_view cliente, std::string_view data,
                      std::string_view ora)
{
    const std::vector<std::string> righe = RigheDelFile(archivio);
    int minuti = 0;
    if (ora.size() != 4 || std::sscanf(std::string(ora).c_str(), "%d", &minuti) != 1)
        return std::string(ora);
    minuti = minuti / 100 * 60 + minuti % 100;
    for (; minuti < 24 * 60; ++minuti) {
        char testo[16];
        std::snprintf(testo, sizeof testo, "%02d%02d", minuti / 60, minuti % 60);
        const OrdineInArchivio o{std::string(cliente), std::string(data), testo};
        if (std::none_of(righe.begin(), righe.end(), [&](const std::string& r) { return stessoOrdine(r, o); }))
            return testo;
    }
    return std::string(ora);
}

std::vector<std::string> ArchivioConOrdine(const std::string& archivio, const std::vector<std::string>& righe,
                                           bool soloQuesto, const std::optional<OrdineInArchivio>& sostituisce)
{
    std::vector<std::string> tutte;
    if (!soloQuesto) {
        tutte = RigheDelFile(archivio);
        if (sostituisce)
            std::erase_if(tutte, [&](const std::string& r) { return stessoOrdine(r, *sostituisce); });
    }
    tutte.insert(tutte.end(), righe.begin(), righe.end());
    return tutte;
}

std::vector<std::string> ArchivioSenzaOrdine(const std::string& archivio, const OrdineInArchivio& ordine)
{
    std::vector<std::string> righe = RigheDelFile(archivio);
    std::erase_if(righe, [&](const std::string& r) { return stessoOrdine(r, ordine); });
    return righe;
}

std::vector<OrdineInArchivio> ElencaOrdini(const std::string& archivio)
{
    std::vector<OrdineInArchivio> ordini;
    for (const std::string& r : RigheDelFile(archivio)) {
        OrdineInArchivio o{std::string(CampoRecord(r, 1)), std::string(CampoRecord(r, 4)),
                           std::string(CampoRecord(r, 5))};
        if (ordini.empty() || ordini.back().cliente != o.cliente || ordini.back().data != o.data ||
            ordini.back().ora != o.ora)
            ordini.push_back(std::move(o));
    }
    return ordini;
}

std::optional<CarrelloRiaperto> RiapriOrdine(const std::string& archivio, const OrdineInArchivio& ordine)
{
    CarrelloRiaperto c;
    bool trovato = false;
    std::string articolo;
    CampiRecord campi;
    for (const std::string& r : RigheDelFile(archivio)) {
        if (!stessoOrdine(r, ordine))
            continue;
        trovato = true;
        campi.Leggi(r);
        if (!TestoVuoto(campi[6])) {
            articolo = std::string(campi[6]);
            std::vector<std::string_view> campiArticolo;
            for (std::size_t i = 6; i <= campi.Numero(); ++i)
                campiArticolo.push_back(campi[i]);
            c.articoli.push_back(chiusi(campiArticolo));
        } else if (!TestoVuoto(campi[9])) {
            c.colori.push_back(articolo + ";" + std::string(campi[7]) + ";" + std::string(campi[9]));
        } else if (!TestoVuoto(campi[7])) {
            c.note.push_back(articolo + ";" + std::string(campi[7]) + ";");
        }
    }
    if (!trovato || c.articoli.empty())
        return std::nullopt;
    return c;
}

std::optional<OrdineInArchivio> OrdineCorrente(const std::string& file)
{
    LettoreRighe lettore(file);
    std::string r;
    if (!lettore.Prossima(r) || r.size() != 11)
        return std::nullopt;
    return OrdineInArchivio{std::string(), r.substr(0, 6), r.substr(7, 4)};
}

std::string Nome_Cliente(const std::string& fileClienti, std::string_view codice)
{
    const std::optional<Cliente> cliente = ClienteDelCodice(fileClienti, codice);
    return cliente ? cliente->nome : std::string(codice);
}
