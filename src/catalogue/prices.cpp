#include "catalogue/prices.h"

#include <charconv>

#include "core/text_helpers.h"

namespace {

bool cifra(char c)
{
    return c >= '0' && c <= '9';
}

// Optional sign, digits with an optional decimal point (at least one digit),
// optional exponent: the whole word.
bool numeroValido(std::string_view p)
{
    std::size_t i = 0;
    if (i < p.size() && (p[i] == '+' || p[i] == '-'))
        ++i;
    std::size_t cifre = 0;
    while (i < p.size() && cifra(p[i]))
        ++i, ++cifre;
    if (i < p.size() && p[i] == '.') {
        ++i;
        while (i < p.size() && cifra(p[i]))
            ++i, ++cifre;
    }
    if (cifre == 0)
        return false;
    if (i < p.size() && (p[i] == 'e' || p[i] == 'E')) {
        ++i;
        if (i < p.size() && (p[i] == '+' || p[i] == '-'))
            ++i;
        std::size_t esponente = 0;
        while (i < p.size() && cifra(p[i]))
            ++i, ++esponente;
        if (esponente == 0)
            return false;
    }
    return i == p.size();
}

std::string aLarghezza(std::string_view testo, std::size_t larghezza)
{
    return RiempiSpazi(testo.substr(0, std::min(testo.size(), larghezza)), larghezza);
}

// "10.00" (five characters, ".00" from the third) is written "10".
std::string accorcia(std::string_view sconto)
{
    if (sconto.size() == 5 && sconto.substr(2) == ".00")
        return std::string(sconto.substr(0, 2));
    return std::string(sconto);
}

}  // namespace

double ValoreNumerico(std::string_view testo, bool& errore)
{
    if (TestoVuoto(testo))
        return 0;
    std::string t(testo);
    for (char& c : t) {
        if (c == ',')
            c = '.';
    }
    const std::string parola = PrimaParola(t);
    if (parola.empty())
        return 0;  // as the word "0" reads
    double valore = 0;
    const bool valido = numeroValido(parola) &&
                        std::from_chars(parola.data() + (parola[0] == '+'), parola.data() + parola.size(), valore).ec ==
                                std::errc();
    if (!valido) {
        errore = true;
        return 0;
    }
    return valore;
}

double ScontoTotale(double d1, double d2, double d3)
{
    double resto = 100;
    for (const double d : {d1, d2, d3}) {
        if (d != 0)
            resto -= d * resto / 100;
    }
    return 100 - resto;
}

ScontiInVigore ScontiDelCliente(std::string_view d1, std::string_view d2, std::string_view d3)
{
    ScontiInVigore s;
    s.sconti = {accorcia(d1), accorcia(d2), accorcia(d3)};
    if (TestoVuoto(d1) && TestoVuoto(d2) && TestoVuoto(d3))
        return s;
    s.testo = s.sconti[0];
    for (const std::string& d : {s.sconti[1], s.sconti[2]}) {
        if (!TestoVuoto(d) && d != "0")
            s.testo += "+" + d;
    }
    s.testo += " scc";
    return s;
}

PrezzoListino PrezzoPerListino(const Articolo& a, int listino)
{
    const int l = listino >= 1 && listino <= 6 ? listino : 1;
    const std::string sconto = l == 1 ? a.sconto1 : l == 2 ? a.sconto2 : std::string();
    return {a.prezzi[static_cast<std::size_t>(l - 1)], sconto};
}

int ListinoCliente(const std::string& fileClienti, std::string_view codice)
{
    LettoreRighe file(fileClienti);
    std::string riga;
    CampiRecord campi;
    while (file.Prossima(riga)) {
        campi.Leggi(riga);
        if (campi[5] == codice)
            return ClienteDaRecord(campi).listino;
    }
    return 1;
}

std::vector<VoceSconto> CaricaScontiCliente(const std::string& fileSconti, const std::string& fileNetti,
                                            std::string_view codCliente)
{
    std::vector<VoceSconto> tabella;
    const std::string cliente = TogliSpazi(codCliente);
    if (cliente.empty())
        return tabella;
    std::string riga;
    CampiRecord c;
    LettoreRighe sconti(fileSconti);
    while (sconti.Prossima(riga)) {
        c.Leggi(riga);
        if (TogliSpazi(c[1]) == cliente)
            tabella.push_back({aLarghezza("", 20), aLarghezza(c[2], 10), aLarghezza(c[3], 10), aLarghezza("", 10),
                               {aLarghezza(c[4], 10), aLarghezza(c[5], 10), aLarghezza(c[6], 10)}});
    }
    LettoreRighe netti(fileNetti);
    while (netti.Prossima(riga)) {
        c.Leggi(riga);
        if (TogliSpazi(c[1]) == cliente)
            tabella.push_back({aLarghezza(c[2], 20), aLarghezza("", 10), aLarghezza("", 10), aLarghezza(c[3], 10),
                               {aLarghezza(c[4], 10), aLarghezza("", 10), aLarghezza("", 10)}});
    }
    return tabella;
}

ScontiDellArticolo ScontiArticolo(const std::vector<VoceSconto>& tabella, std::string_view articolo,
                                  std::string_view marchio, std::string_view categoria)
{
    ScontiDellArticolo r;
    std::array<std::string, 3> d;
    bool trovato = false;
    const std::string codice = TogliSpazi(articolo);
    const std::string m = TogliSpazi(marchio);
    const std::string cat = TogliSpazi(categoria);
    for (const VoceSconto& v : tabella) {
        if (TogliSpazi(v.articolo) == codice) {
            r.netto = PrezzoNetto{v.netto, v.sconti[0]};
            trovato = true;
        }
        // A net price's entry has no brand nor category of its own: it is no
        // discount of the articles whose brand and category are blank.
        const bool sconto = TestoVuoto(v.articolo);
        if (sconto && TogliSpazi(v.marchio) == m && TogliSpazi(v.categoria) == cat) {
            d = {TogliSpazi(v.sconti[0]), TogliSpazi(v.sconti[1]), TogliSpazi(v.sconti[2])};
            trovato = true;
        }
    }
    if (!trovato) {
        for (const VoceSconto& v : tabella) {
            if (TestoVuoto(v.articolo) && TogliSpazi(v.marchio) == m)
                d = {TogliSpazi(v.sconti[0]), TogliSpazi(v.sconti[1]), TogliSpazi(v.sconti[2])};
        }
    }
    r.sconti = ScontiDelCliente(d[0], d[1], d[2]);
    return r;
}

std::optional<std::array<std::string, 3>> ScontoPerMarchioCategoria(const std::string& fileSconti,
                                                                      std::string_view codCliente,
                                                                      std::string_view marchio,
                                                                      std::string_view categoria)
{
    LettoreRighe file(fileSconti);
    std::string riga;
    CampiRecord c;
    while (file.Prossima(riga)) {
        c.Leggi(riga);
        if (c[1] == codCliente && (c[2].empty() || c[2] == marchio) && (c[3].empty() || c[3] == categoria))
            return std::array<std::string, 3>{std::string(c[4]), std::string(c[5]), std::string(c[6])};
    }
    return std::nullopt;
}

CercaPrezzoNetto::CercaPrezzoNetto(const std::string& fileNetti, std::string codCliente)
    : file_(fileNetti), cliente_(std::move(codCliente))
{
    vuoto_ = !file_.Prossima(riga_);
}

std::optional<PrezzoNetto> CercaPrezzoNetto::Cerca(std::string_view articolo)
{
    if (vuoto_)
        return std::nullopt;
    CampiRecord c;
    for (;;) {
        c.Leggi(riga_);
        const std::string_view cliente = c[1];
        if (cliente > cliente_ || (cliente == cliente_ && !(c[2] < articolo)) || ultima_)
            break;
        std::string prossima;
        if (!file_.Prossima(prossima)) {
            ultima_ = true;
            break;
        }
        riga_ = std::move(prossima);
    }
    c.Leggi(riga_);
    if (c[1] == cliente_ && c[2] == articolo)
        return PrezzoNetto{aLarghezza(c[3], 10), aLarghezza(c[4], 10)};
    return std::nullopt;
}
