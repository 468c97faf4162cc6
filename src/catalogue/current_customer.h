#pragma once
// The agent's current customer, one value whole: his code as the catalogue's
// keys write it, his name as the choice showed it, his price list and his
// discounts and net prices. Chosen, restored from "cliente.txt", taken from
// an order, or forgotten, always whole: nothing prices an article with the
// code of one customer and the list of another.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/prices.h"

struct CustomerFiles {
    std::string clienti;      // "clienti.txt"
    std::string sconti;       // "sconti.txt"
    std::string netti;        // "netti.txt"
    std::string ricordato;    // "cliente.txt"
};

class CurrentCustomer {
public:
    CurrentCustomer() = default;
    explicit CurrentCustomer(CustomerFiles files) : files_(std::move(files)) {}

    const std::string& Code() const { return code_; }
    const std::string& Name() const { return name_; }
    int PriceList() const { return priceList_; }
    const std::vector<DiscountItem>& Discounts() const { return discounts_; }
    bool Chosen() const;

    // The customer the agent chose from a list: his code (padded as the keys
    // are) and the item's text become the current customer, remembered in
    // "cliente.txt". Returns his price list.
    int Choose(std::string_view code, std::string name);
    // The customer of an order: his name from "clienti.txt"; remembered.
    void Adopt(std::string_view code);
    // The customer remembered in "cliente.txt", priced as when he was chosen.
    // One no longer among the customers is not restored: none is current.
    // Without the customers' file he stays, on list 1, until it comes.
    void LeggiClienteCorrente();
    // No customer, and none remembered.
    void Forget();
    // No customer for this run (the session ended); the remembered one stays.
    void Clear();
    // Writes "cliente.txt". Throws std::runtime_error.
    void SalvaClienteCorrente() const;

private:
    // `record`: his line of "clienti.txt", when there is one (his price list).
    void set(std::string_view code, std::string name, const std::optional<Customer>& record);

    CustomerFiles files_;
    std::string code_;
    std::string name_;
    int priceList_ = 1;
    std::vector<DiscountItem> discounts_;
};
