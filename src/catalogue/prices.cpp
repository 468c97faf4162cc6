#include "catalogue/prices.h"


#include "core/text_helpers.h"

namespace {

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

Decimale ValoreDecimale(std::string_view testo, bool& errore)
{
    if (TestoVuoto(testo))
        return {};
    std::string t(testo);
    for (char& c : t) {
        if (c == ',')
            c = '.';
    }
    const std::string parola = PrimaParola(t);
    if (parola.empty())
        return {};  // as the word "0" reads
    const std::optional<Decimale> valore = Decimale::DaParola(parola);
    if (!valore) {
        errore = true;
        return {};
    }
    return *valore;
}

double ValoreNumerico(std::string_view testo, bool& errore)
{
    return ValoreDecimale(testo, errore).Double();
}

Decimale ScontoTotale(const Decimale& d1, const Decimale& d2, const Decimale& d3)
{
    const Decimale cento = Decimale::Intero(100);
    Decimale resto = cento;
    for (const Decimale* d : {&d1, &d2, &d3}) {
        if (!d->Zero())
            resto = resto - (*d * resto).Centesimo();
    }
    return cento - resto;
}

std::optional<Dettaglio> CalcolaDettaglio(std::string_view prezzo, const std::array<std::string, 3>& sconti,
                                          std::string_view quantita)
{
    bool errore = false;
    const Decimale p = ValoreDecimale(prezzo, errore);
    const Decimale totale = ScontoTotale(ValoreDecimale(sconti[0], errore), ValoreDecimale(sconti[1], errore),
                                         ValoreDecimale(sconti[2], errore));
    const Decimale q = ValoreDecimale(quantita, errore);
    const Decimale netto = p - (p * totale).Centesimo();
    const Decimale lordo = p * q;
    const Decimale riga = lordo - (lordo * totale).Centesimo();
    const Decimale iva = IvaPiena();
    if (errore || !riga.Valido() || !netto.Valido())
        return std::nullopt;
    return Dettaglio{netto.Formatta(9, 2), (netto * iva).Formatta(9, 2), riga.Formatta(9, 2),
                     (riga * iva).Formatta(9, 2)};
}

std::optional<TotaliCarrello> TotaliDelCarrello(const std::vector<RigaCarrello>& righe)
{
    bool errore = false;
    Decimale lordo, sconti, imponibile, pezzi;
    for (const RigaCarrello& r : righe) {
        const Decimale p = ValoreDecimale(r.prezzo, errore);
        const Decimale totale = ScontoTotale(ValoreDecimale(r.sconti[0], errore), ValoreDecimale(r.sconti[1], errore),
                                             ValoreDecimale(r.sconti[2], errore));
        const Decimale q = ValoreDecimale(r.quantita, errore);
        const Decimale rigaLorda = p * q;
        const Decimale sconto = (rigaLorda * totale).Centesimo();
        lordo = lordo + rigaLorda;
        sconti = sconti + sconto;
        imponibile = imponibile + (rigaLorda - sconto);
        pezzi = pezzi + q;
    }
    if (errore || !imponibile.Valido() || !pezzi.Valido())
        return std::nullopt;
    TotaliCarrello t;
    t.imponibile = "IMPONIBILE=" + imponibile.Formatta(0, 2);
    t.dettaglio = "Tot " + pezzi.Formatta(0, 0) + " Pz Sconti=" + sconti.Formatta(0, 2);
    t.ivato = "TOT IVATO= " + (imponibile * IvaPiena()).Formatta(0, 2);
    if (lordo.Positivo())
        t.lordo = "( Imponibile lordo=" + lordo.Formatta(0, 2) + " )";
    return t;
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
    const std::string_view sconto = l == 1 ? a.sconto1 : l == 2 ? a.sconto2 : std::string_view();
    return {a.prezzi[static_cast<std::size_t>(l - 1)], sconto};
}

int ListinoCliente(const std::string& fileClienti, std::string_view codice)
{
    const std::optional<Cliente> c = ClienteDelCodice(fileClienti, codice);
    return c ? c->listino : 1;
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
        if (StessoCliente(c[1], codCliente) && (c[2].empty() || c[2] == marchio) && (c[3].empty() || c[3] == categoria))
            return std::array<std::string, 3>{std::string(c[4]), std::string(c[5]), std::string(c[6])};
    }
    return std::nullopt;
}

CercaPrezzoNetto::CercaPrezzoNetto(const std::string& fileNetti, std::string codCliente)
    : file_(fileNetti), cliente_(std::move(codCliente))
{
    vuoto_ = !file_.Prossima(riga_);
    campi_.Leggi(riga_);
}

std::optional<PrezzoNetto> CercaPrezzoNetto::Cerca(std::string_view articolo)
{
    if (vuoto_)
        return std::nullopt;
    for (;;) {
        const int cliente = ConfrontaClienti(campi_[1], cliente_);
        if (cliente > 0 || (cliente == 0 && !(campi_[2] < articolo)) || ultima_)
            break;
        if (!file_.Prossima(prossima_)) {
            ultima_ = true;
            break;
        }
        riga_.swap(prossima_);
        campi_.Leggi(riga_);
    }
    if (StessoCliente(campi_[1], cliente_) && campi_[2] == articolo)
        return PrezzoNetto{aLarghezza(campi_[3], 10), aLarghezza(campi_[4], 10)};
    return std::nullopt;
}
