#include "catalogue/catalogue_records.h"

#include "core/text_helpers.h"

namespace {

std::string campo(const CampiRecord& c, std::size_t n)
{
    return std::string(c[n]);
}

std::string primi(std::string_view testo, std::size_t n)
{
    return std::string(testo.substr(0, n));
}

// Where brand, category, code and the description's two parts are; fields
// 6 to 15 (prices, discounts, VAT, stock) are the same in every article file.
struct PosizioniArticolo {
    std::size_t marchio, categoria, codice, descrizione1, descrizione2;
};

Articolo articolo(const CampiRecord& c, const PosizioniArticolo& p)
{
    Articolo a;
    a.marchio = c[p.marchio];
    a.categoria = c[p.categoria];
    a.codice = c[p.codice];
    a.descrizione1 = c[p.descrizione1];
    a.descrizione2 = c[p.descrizione2];
    a.prezzi = {c[6], c[8], c[10], c[11], c[12], c[13]};
    a.sconto1 = c[7];
    a.sconto2 = c[9];
    a.iva = c[14];
    a.esistenza = c[15];
    return a;
}

}  // namespace

Articolo ArticoloPerCategoria(const CampiRecord& c)
{
    return articolo(c, {1, 2, 3, 4, 5});
}

Articolo ArticoloPerIndice(const CampiRecord& c)
{
    return articolo(c, {4, 5, 1, 2, 3});
}

ScontoCliente ScontoDaRecord(const CampiRecord& c)
{
    return {campo(c, 1), campo(c, 2), campo(c, 3), {campo(c, 4), campo(c, 5), campo(c, 6)}};
}

NettoCliente NettoDaRecord(const CampiRecord& c)
{
    return {campo(c, 1), campo(c, 2), primi(c[3], 10), primi(c[4], 10)};
}

ColoreArticolo ColoreDaRecord(const CampiRecord& c)
{
    return {campo(c, 1), campo(c, 3)};
}

Cliente ClienteDaRecord(const CampiRecord& c)
{
    Cliente cl;
    cl.nome = campo(c, 1);
    cl.nome2 = campo(c, 2);
    cl.indirizzo = campo(c, 3);
    cl.localita = campo(c, 4);
    cl.codice = campo(c, 5);
    cl.pagamento = campo(c, 7);
    cl.giro = campo(c, 6);
    const std::string listino = TogliSpazi(c[8]);
    if (listino.size() == 1 && listino[0] >= '2' && listino[0] <= '6')
        cl.listino = listino[0] - '0';
    return cl;
}

std::optional<Cliente> ClienteDelCodice(const std::string& fileClienti, std::string_view codice)
{
    LettoreRighe file(fileClienti);
    CampiRecord campi;
    for (std::string riga; file.Prossima(riga);) {
        campi.Leggi(riga);
        if (StessoCliente(campi[5], codice))
            return ClienteDaRecord(campi);
    }
    return std::nullopt;
}

std::string ChiaveCliente(std::string_view codice)
{
    return RiempiSpazi(TogliSpazi(codice), 4);
}

namespace {

// Without the blanks around it; no copy, as the merges call it per line.
std::string_view senzaSpazi(std::string_view t)
{
    const std::size_t inizio = t.find_first_not_of(' ');
    if (inizio == std::string_view::npos)
        return {};
    return t.substr(inizio, t.find_last_not_of(' ') + 1 - inizio);
}

}  // namespace

bool StessoCliente(std::string_view a, std::string_view b)
{
    return senzaSpazi(a) == senzaSpazi(b);
}

int ConfrontaClienti(std::string_view a, std::string_view b)
{
    return senzaSpazi(a).compare(senzaSpazi(b));
}

std::string LocalitaSenzaCap(std::string_view localita)
{
    if (localita.size() < 6)
        return std::string(localita);
    for (const char ch : localita.substr(0, 6)) {
        if (ch != ' ' && (ch < '0' || ch > '9'))
            return std::string(localita);
    }
    return std::string(localita.substr(std::min<std::size_t>(6, localita.size())));
}

std::string GiornoDelGiro(std::string_view giro)
{
    static constexpr std::string_view kGiorni[] = {"LUN", "MAR", "MER", "GIO", "VEN", "SAB", "DOM"};
    const std::string_view giorno = giro.substr(0, 3);
    for (const std::string_view g : kGiorni) {
        if (giorno == g)
            return std::string(g);
    }
    return {};
}

Pagamento PagamentoDaRiga(std::string_view riga)
{
    const std::size_t p = riga.find(';');
    if (p == std::string_view::npos)
        return {std::string(riga), {}};
    std::string_view resto = riga.substr(p + 1);
    if (!resto.empty())
        resto.remove_suffix(1);
    return {std::string(riga.substr(0, p)), std::string(resto)};
}

std::string ScriviRigaElenco(const RigaElenco& r)
{
    std::string riga;
    for (const std::string* campo : {&r.codice, &r.prezzo, &r.sconti[0], &r.sconti[1], &r.sconti[2], &r.descrizione1,
                                     &r.descrizione2, &r.iva, &r.esistenza}) {
        riga += *campo;
        riga += ';';
    }
    return riga;
}

RigaElenco RigaElencoDaRecord(const CampiRecord& c)
{
    return {campo(c, 1), campo(c, 2), {campo(c, 3), campo(c, 4), campo(c, 5)}, campo(c, 6), campo(c, 7),
            campo(c, 8), campo(c, 9)};
}

std::optional<RigaElenco> LeggiRigaTmpgrid(const std::string& file, std::string_view codice)
{
    const std::string chiave = TogliSpazi(codice);
    LettoreRighe lettore(file);
    CampiRecord campi;
    for (std::string r; lettore.Prossima(r);) {
        campi.Leggi(r);
        if (TogliSpazi(campi[1]) == chiave)
            return RigaElencoDaRecord(campi);
    }
    return std::nullopt;
}
