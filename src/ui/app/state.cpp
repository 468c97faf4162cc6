/*
 * Resets the unit state to its defaults and fixes where the data files live, before the window
 * exists.
 */
#include "ui/app/state.h"

void InitState(AppState& s, const std::string& cartellaUtente, const std::string& cartellaDati)
{
    s = AppState{};
    AzzeraFlagSessione(s.showcase.flag);
    // With no data folder given, ImpostaPercorsoHosts sets the paths. Otherwise, for example,
    // "/data" gives "/data/hosts.dat".
    if (cartellaDati.empty()) {
        ImpostaPercorsoHosts(s.shell.percorsi, cartellaUtente);
    } else {
        s.shell.percorsi.CartellaDati = cartellaDati;
        s.shell.percorsi.PercorsoHosts = cartellaDati + "/hosts.dat";
    }
    // Mode 1 only when the data folder is exactly "."; any other folder gives 2.
    s.shell.percorsi.ModoPercorsi = s.shell.percorsi.CartellaDati == "." ? 1 : 2;
    const Paths& p = s.shell.percorsi;
    s.showcase.Customer = CurrentCustomer({PathLocale(p, "vetrina/clienti.txt"), PathLocale(p, "vetrina/sconti.txt"),
                                         PathLocale(p, "vetrina/netti.txt"), PathLocale(p, "vetrina/cliente.txt")});
}
