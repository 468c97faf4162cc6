#include "catalogue/article_lists.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "catalogue/article_search.h"
#include "catalogue/records.h"
#include "core/text_helpers.h"

namespace {

// " Sc% " and the shown discount, when it reads as a number other than 0: a
// chain such as "10+5 scc" reads as no number and is not shown.
void aggiungiSconto(std::string& dettaglio, const std::string& mostrato)
{
    if (mostrato.empty())
        return;
    bool errore = false;
    const Decimale valore = ValoreDecimale(mostrato, errore);
    if (!errore && !valore.Zero())
        dettaglio += " Sc% " + mostrato;
}

// Stock, VAT and the other price lists, as the session asks for them.
void aggiungiExtra(std::string& dettaglio, const Articolo& a, const FlagSessione& flag)
{
    if (flag.Attivo(6))
        dettaglio += " Esi=" + a.esistenza;
    if (flag.Attivo(7))
        dettaglio += " IVA=" + a.iva;
    bool altri = false;
    for (int f = 13; f <= 17; ++f)
        altri = altri || flag.Attivo(f);
    if (!altri)
        return;
    dettaglio += ' ';
    for (int f = 13; f <= 17; ++f) {
        if (!flag.Attivo(f))
            continue;
        const std::string& prezzo = a.prezzi[static_cast<std::size_t>(f - 12)];  // lists 2 to 6
        dettaglio += (TestoVuoto(prezzo) ? std::string("0") : prezzo) + " ";
    }
}

// Price and discounts in force, and the discount shown.
struct Offerta {
    std::string prezzo;
    std::array<std::string, 3> sconti;
    std::string mostrato;
};

VoceArticolo voce(const Articolo& a, const Offerta& o, std::string testo, std::string descrizione2,
                  const FlagSessione& flag)
{
    VoceArticolo v;
    v.testo = std::move(testo);
    v.dettaglio = a.codice + " " + o.prezzo;
    aggiungiSconto(v.dettaglio, o.mostrato);
    aggiungiExtra(v.dettaglio, a, flag);
    v.riga = {a.codice,
              o.prezzo,
              o.sconti,
              a.descrizione1,
              std::move(descrizione2),
              flag.Attivo(7) ? a.iva : std::string(),
              flag.Attivo(6) ? a.esistenza : std::string()};
    return v;
}

// The lines of a file that begin with `inizio`, in file order, without their
// ends: read by blocks, and found the way grep finds them, so that the other
// lines cost no more than a look at their first bytes.
template <typename F>
void righeCheIniziano(const std::string& percorso, std::string_view inizio, F&& f)
{
    std::FILE* file = std::fopen(percorso.c_str(), "rb");
    if (!file)
        return;
    const std::string ago = "\n" + std::string(inizio);
    std::vector<char> buffer(1 << 20);
    std::size_t riporto = 0;  // an incomplete last line, moved to the front
    const auto riga = [&](const char* da, const char* fine) {
        std::string_view r(da, static_cast<std::size_t>(fine - da));
        if (!r.empty() && r.back() == '\r')
            r.remove_suffix(1);
        f(r);
    };
    for (;;) {
        if (riporto == buffer.size())
            buffer.resize(buffer.size() * 2);  // a line longer than the buffer
        const std::size_t letti = std::fread(buffer.data() + riporto, 1, buffer.size() - riporto, file);
        const std::size_t totale = riporto + letti;
        const bool fine = letti == 0;
        const char* base = buffer.data();
        const char* ultima = totale ? static_cast<const char*>(memrchr(base, '\n', totale)) : nullptr;
        // Only whole lines are looked at; at the end of the file the rest is one.
        const std::size_t completo = fine ? totale : ultima ? static_cast<std::size_t>(ultima - base) + 1 : 0;
        if (completo > 0) {
            const char* limite = base + completo;
            const auto fineRiga = [&](const char* da) {
                const auto* a = static_cast<const char*>(std::memchr(da, '\n', static_cast<std::size_t>(limite - da)));
                return a ? a : limite;
            };
            const char* p = base;
            if (completo >= inizio.size() && std::memcmp(p, inizio.data(), inizio.size()) == 0) {
                const char* a = fineRiga(p);
                riga(p, a);
                p = a;
            }
            while (p < limite) {
                const auto* trovato = static_cast<const char*>(
                    memmem(p, static_cast<std::size_t>(limite - p), ago.data(), ago.size()));
                if (!trovato)
                    break;
                const char* da = trovato + 1;
                const char* a = fineRiga(da);
                riga(da, a);
                p = a;
            }
        }
        if (fine)
            break;
        riporto = totale - completo;
        std::memmove(buffer.data(), base + completo, riporto);
    }
    std::fclose(file);
}

}  // namespace

std::vector<VoceArticolo> ArticoliDellaCoppia(const FileArticoli& file, const PrezziCliente& cliente,
                                              std::string_view marchio, std::string_view categoria)
{
    std::vector<VoceArticolo> voci;
    // A field holds no ";" nor line end: such a code names no record.
    const auto valido = [](std::string_view codice) { return codice.find_first_of(";\r\n") == std::string_view::npos; };
    if (!valido(marchio) || !valido(categoria))
        return voci;
    std::optional<ScontiInVigore> scontoCliente;
    if (const auto d = ScontoPerMarchioCategoria(file.sconti, cliente.codCliente, marchio, categoria))
        scontoCliente = ScontiDelCliente((*d)[0], (*d)[1], (*d)[2]);
    CercaPrezzoNetto netti(file.netti, cliente.codCliente);
    CampiRecord campi;
    const std::string inizio = std::string(marchio) + ";" + std::string(categoria) + ";";
    righeCheIniziano(file.perCategoria, inizio, [&](std::string_view riga) {
        campi.Leggi(riga);
        const Articolo a = ArticoloPerCategoria(campi);
        const PrezzoListino listino = PrezzoPerListino(a, cliente.listino);
        Offerta o{listino.prezzo, {listino.sconto, "", ""}, listino.sconto};
        if (scontoCliente)
            o = {listino.prezzo, scontoCliente->sconti, scontoCliente->testo};
        if (const std::optional<PrezzoNetto> netto = netti.Cerca(a.codice))
            o = {netto->prezzo, {netto->sconto, "", ""}, netto->sconto + " net"};
        voci.push_back(voce(a, o, a.descrizione1 + a.descrizione2, a.descrizione2, cliente.flag));
    });
    return voci;
}

std::vector<VoceArticolo> ArticoliCercati(const std::string& file, bool ordinato, const RichiestaRicerca& richiesta,
                                          const PrezziCliente& cliente)
{
    const int campo = richiesta.tipo == 2 ? 2 : 1;
    const std::vector<std::string> righe =
        ordinato ? CercaInFileOrdinato(file, campo, richiesta.testo, richiesta.soloNetti ? 0 : richiesta.massimo)
                 : CercaSequenziale(file, campo, richiesta.testo, richiesta.soloNetti ? 0 : richiesta.massimo);
    static const std::vector<VoceSconto> nessuna;
    const std::vector<VoceSconto>& tabella = cliente.tabella ? *cliente.tabella : nessuna;
    std::vector<VoceArticolo> voci;
    CampiRecord campi;
    for (const std::string& riga : righe) {
        campi.Leggi(riga);
        const Articolo a = ArticoloPerIndice(campi);
        const ScontiDellArticolo s = ScontiArticolo(tabella, a.codice, a.marchio, a.categoria);
        if (richiesta.soloNetti && !s.netto)
            continue;
        const PrezzoListino listino = PrezzoPerListino(a, cliente.listino);
        Offerta o{listino.prezzo, s.sconti.sconti, s.sconti.testo};
        if (s.netto) {
            // A net price replaces the list price and every discount: the row
            // carries its own discount alone, as the brand and category list does.
            o = {s.netto->prezzo, {s.netto->sconto, "", ""}, s.netto->sconto + " Net"};
        } else if (s.sconti.testo.empty()) {
            o = {listino.prezzo, {listino.sconto, "", ""}, listino.sconto};
        }
        voci.push_back(voce(a, o, a.descrizione1, std::string(), cliente.flag));
        if (richiesta.soloNetti && richiesta.massimo != 0 && voci.size() >= richiesta.massimo)
            break;
    }
    return voci;
}

ElencoCarrello ArticoliDelCarrello(const std::string& fileCarrello, const FlagSessione& flag)
{
    ElencoCarrello e;
    std::vector<RigaCarrello> numeri;
    LettoreRighe file(fileCarrello);
    std::string riga;
    CampiRecord c;
    while (file.Prossima(riga)) {
        c.Leggi(riga);
        RigaElenco r{std::string(c[1]), std::string(c[5]), {std::string(c[6]), std::string(c[7]), std::string(c[8])},
                     std::string(c[2]), std::string(c[3]), std::string(c[9]), std::string()};
        std::string sconti = r.sconti[0];
        for (const std::string* d : {&r.sconti[1], &r.sconti[2]}) {
            if (!d->empty())
                sconti += "+" + *d;
        }
        VoceArticolo v;
        v.testo = r.descrizione1 + r.descrizione2;
        v.dettaglio = r.codice + " " + std::string(c[4]) + " PZ " + r.prezzo;
        if (!TestoVuoto(sconti))
            v.dettaglio += " Sc% " + sconti;
        if (flag.Attivo(7))
            v.dettaglio += " IVA=" + r.iva;
        numeri.push_back({r.prezzo, r.sconti, std::string(c[4])});
        v.riga = std::move(r);
        e.articoli.push_back(std::move(v));
    }
    e.totali = TotaliDelCarrello(numeri);
    return e;
}
