#include "catalogue/current_customer.h"

#include "catalogue/catalogue_files.h"
#include "catalogue/records.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"

namespace {

// The customer's record of "clienti.txt", when he is there.
std::optional<Cliente> recordCliente(const std::string& fileClienti, std::string_view codice)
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

}  // namespace

bool CurrentCustomer::Chosen() const
{
    return !TestoVuoto(code_);
}

void CurrentCustomer::set(std::string_view code, std::string name)
{
    if (TestoVuoto(code)) {
        code_.clear();
        name_.clear();
        priceList_ = 1;
        discounts_.clear();
        return;
    }
    code_ = ChiaveCliente(code);
    name_ = std::move(name);
    priceList_ = ListinoCliente(files_.clienti, code_);
    discounts_ = CaricaScontiCliente(files_.sconti, files_.netti, code_);
}

int CurrentCustomer::Choose(std::string_view code, std::string name)
{
    set(code, std::move(name));
    SalvaClienteCorrente();
    return priceList_;
}

void CurrentCustomer::Adopt(std::string_view code)
{
    const std::optional<Cliente> c = recordCliente(files_.clienti, code);
    set(code, c ? c->nome : TogliSpazi(code));
    SalvaClienteCorrente();
}

void CurrentCustomer::LeggiClienteCorrente()
{
    const ClienteCorrente ricordato = LeggiFileCliente(files_.ricordato);
    // Without the customers' file (a device whose catalogue is not all
    // there yet) he cannot be looked up: he stays, priced on what there is,
    // until a refresh brings the file and prices him again.
    const bool sconosciuto = FileEsiste(files_.clienti) && !recordCliente(files_.clienti, ricordato.codice);
    if (TestoVuoto(ricordato.codice) || sconosciuto) {
        set({}, {});
        return;
    }
    set(ricordato.codice, ricordato.nome);
}

void CurrentCustomer::Forget()
{
    set({}, {});
    CancellaFileSeEsiste(files_.ricordato);
}

void CurrentCustomer::Clear()
{
    set({}, {});
}

void CurrentCustomer::SalvaClienteCorrente() const
{
    ScriviFileCliente(files_.ricordato, {code_, name_});
}
