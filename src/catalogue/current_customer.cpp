/*
 * Keeps the current customer whole by routing every change through set. set either clears the
 * code, name, list and discounts together or fills them together. Choose and Adopt look the
 * customer up in "clienti.txt" and then rewrite "cliente.txt", while the restore only reads it.
 * Forget also deletes the remembered file, and Clear leaves it.
 */
#include "catalogue/current_customer.h"

#include "catalogue/catalogue_files.h"
#include "catalogue/records.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"

bool CurrentCustomer::Chosen() const
{
    return !TestoVuoto(code_);
}

void CurrentCustomer::set(std::string_view code, std::string name, const std::optional<Customer>& record)
{
    if (TestoVuoto(code)) {
        code_.clear();
        name_.clear();
        priceList_ = 1;
        discounts_.clear();
        return;
    }
    // The code is stored padded, and the discounts are loaded with that same padded key.
    code_ = CustomerKey(code);
    name_ = std::move(name);
    priceList_ = record ? record->listino : 1;
    discounts_ = CaricaScontiCliente(files_.sconti, files_.netti, code_);
}

int CurrentCustomer::Choose(std::string_view code, std::string name)
{
    set(code, std::move(name), CustomerOfCode(files_.clienti, code));
    SalvaClienteCorrente();
    return priceList_;
}

void CurrentCustomer::Adopt(std::string_view code)
{
    const std::optional<Customer> c = CustomerOfCode(files_.clienti, code);
    set(code, c ? c->nome : StripSpaces(code), c);
    SalvaClienteCorrente();
}

void CurrentCustomer::LeggiClienteCorrente()
{
    const CustomerFileData ricordato = ReadCustomerFile(files_.ricordato);
    // Without the customers' file (a device whose catalogue is not all
    // there yet) he cannot be looked up: he stays, priced on what there is,
    // until a refresh brings the file and prices him again.
    const std::optional<Customer> record = CustomerOfCode(files_.clienti, ricordato.codice);
    // A blank remembered code, or one that an existing customers' file lacks, gives no current
    // customer. A missing file keeps him, on list 1.
    if (TestoVuoto(ricordato.codice) || (!record && FileExists(files_.clienti))) {
        set({}, {}, std::nullopt);
        return;
    }
    set(ricordato.codice, ricordato.nome, record);
}

void CurrentCustomer::Forget()
{
    set({}, {}, std::nullopt);
    CancellaFileSeEsiste(files_.ricordato);
}

void CurrentCustomer::Clear()
{
    set({}, {}, std::nullopt);
}

void CurrentCustomer::SalvaClienteCorrente() const
{
    WriteCustomerFile(files_.ricordato, {code_, name_});
}
