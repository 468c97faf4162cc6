#include "catalogue/catalogue_records.h"

#include <gtest/gtest.h>

TEST(RecordCatalogo, ArticlesInBothOrders)
{
    const std::string prezzi = "1,20;5.00;1,10;10.00;1,05;1,00;0,95;0,90;22;150;";
    // The article views its line: the line stays.
    const std::string perCategoria = "SC;110;A00001;Penna a sfera ;blu;" + prezzi + "oltre";
    const std::string perIndice = "A00001;Penna a sfera ;blu;SC;110;" + prezzi;
    const Articolo a = ArticoloPerCategoria(CampiRecord(perCategoria));
    EXPECT_EQ(a.marchio, "SC");
    EXPECT_EQ(a.categoria, "110");
    EXPECT_EQ(a.codice, "A00001");
    EXPECT_EQ(a.descrizione1, "Penna a sfera ");
    EXPECT_EQ(a.descrizione2, "blu");
    EXPECT_EQ(a.prezzi, (std::array<std::string_view, 6>{"1,20", "1,10", "1,05", "1,00", "0,95", "0,90"}));
    EXPECT_EQ(a.sconto1, "5.00");
    EXPECT_EQ(a.sconto2, "10.00");
    EXPECT_EQ(a.iva, "22");
    EXPECT_EQ(a.esistenza, "150");

    const Articolo b = ArticoloPerIndice(CampiRecord(perIndice));
    EXPECT_EQ(b.codice, a.codice);
    EXPECT_EQ(b.marchio, a.marchio);
    EXPECT_EQ(b.categoria, a.categoria);
    EXPECT_EQ(b.prezzi, a.prezzi);
    EXPECT_EQ(b.esistenza, a.esistenza);

    // The stock text without its closing semicolon does not count.
    EXPECT_EQ(ArticoloPerIndice(CampiRecord("A1;x;;SC;110;1;0;;;;;;;22;150")).esistenza, "");
    EXPECT_EQ(ArticoloPerIndice(CampiRecord("A1")).codice, "");
}

TEST(RecordCatalogo, DiscountsNetPricesColours)
{
    const ScontoCliente s = ScontoDaRecord(CampiRecord("100001;;310;10.00;5;0;"));
    EXPECT_EQ(s.cliente, "100001");
    EXPECT_EQ(s.marchio, "");  // any brand
    EXPECT_EQ(s.categoria, "310");
    EXPECT_EQ(s.sconti, (std::array<std::string, 3>{"10.00", "5", "0"}));

    const NettoCliente n = NettoDaRecord(CampiRecord("100007;A00012;1234567890123;3.00;"));
    EXPECT_EQ(n.articolo, "A00012");
    EXPECT_EQ(n.netto, "1234567890");  // at most 10 characters
    EXPECT_EQ(n.sconto, "3.00");

    const ColoreArticolo c = ColoreDaRecord(CampiRecord("A00001;A00001.01;BLU;"));
    EXPECT_EQ(c.articolo, "A00001");
    EXPECT_EQ(c.colore, "BLU");
}

TEST(RecordCatalogo, CustomersRoutesPayments)
{
    struct Caso {
        const char* listino;
        int atteso;
    };
    for (const Caso& c : {Caso{"2", 2}, Caso{"6", 6}, Caso{" 3 ", 3}, Caso{"1", 1}, Caso{"7", 1}, Caso{"", 1},
                          Caso{"x", 1}, Caso{"22", 1}}) {
        const Cliente cl =
                ClienteDaRecord(CampiRecord(std::string("Rossi;srl;Via Roma 1;20121 Milano MI;100001;001;BB;") +
                                            c.listino + ";"));
        EXPECT_EQ(cl.listino, c.atteso) << c.listino;
        EXPECT_EQ(cl.codice, "100001");
        EXPECT_EQ(cl.pagamento, "BB");
    }
    EXPECT_EQ(ClienteDaRecord(CampiRecord("Rossi;;Via Roma 1;20121 Milano MI;100001;MAR mattina;")).giro,
              "MAR mattina");

    EXPECT_EQ(LocalitaSenzaCap("20121 Milano MI"), "Milano MI");
    EXPECT_EQ(LocalitaSenzaCap("      Milano"), "Milano");
    EXPECT_EQ(LocalitaSenzaCap("CH-6830 Chiasso"), "CH-6830 Chiasso");
    EXPECT_EQ(LocalitaSenzaCap("2012"), "2012");

    EXPECT_EQ(GiornoDelGiro("VEN ogni 15 gg"), "VEN");
    EXPECT_EQ(GiornoDelGiro("DOM"), "DOM");
    EXPECT_EQ(GiornoDelGiro("ven"), "");
    EXPECT_EQ(GiornoDelGiro(""), "");

    const Pagamento p = PagamentoDaRiga("RB30;Ricevuta bancaria 30 gg;");
    EXPECT_EQ(p.codice, "RB30");
    EXPECT_EQ(p.descrizione, "Ricevuta bancaria 30 gg");
    EXPECT_EQ(PagamentoDaRiga("BB;Bonifico").descrizione, "Bonific");  // the last character goes, whatever it is
    EXPECT_EQ(PagamentoDaRiga("BB;").descrizione, "");
    EXPECT_EQ(PagamentoDaRiga("senza").codice, "senza");
}

TEST(RecordCatalogo, ListRowsBackAndForth)
{
    const RigaElenco r{"A00001", "1,14", {"5", "", ""}, "Penna a sfera ", "blu", "22", ""};
    const std::string riga = ScriviRigaElenco(r);
    EXPECT_EQ(riga, "A00001;1,14;5;;;Penna a sfera ;blu;22;;");
    const RigaElenco indietro = RigaElencoDaRecord(CampiRecord(riga));
    EXPECT_EQ(indietro.codice, r.codice);
    EXPECT_EQ(indietro.prezzo, r.prezzo);
    EXPECT_EQ(indietro.sconti, r.sconti);
    EXPECT_EQ(indietro.descrizione1, r.descrizione1);
    EXPECT_EQ(indietro.descrizione2, r.descrizione2);
    EXPECT_EQ(indietro.iva, r.iva);
    EXPECT_EQ(indietro.esistenza, r.esistenza);
}
