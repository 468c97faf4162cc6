#include "ui/app/state.h"

void InizializzaStato(StatoApp& s, const std::string& cartellaDocumenti, const std::string& cartellaDati)
{
    s = StatoApp{};
    AzzeraFlagSessione(s.flag);
    if (cartellaDati.empty()) {
        ImpostaPercorsoHosts(s.percorsi, cartellaDocumenti);
    } else {
        s.percorsi.CartellaDati = cartellaDati;
        s.percorsi.PercorsoHosts = cartellaDati + "/hosts.dat";
    }
    s.percorsi.ModoPercorsi = s.percorsi.CartellaDati == "." ? 1 : 2;
}
