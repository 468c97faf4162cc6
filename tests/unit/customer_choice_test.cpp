/*
 * Tests the customer-choice helpers: route menu lines with or without agents, the rounds file
 * name, splitting a route code into day and agent, day headers, filtering a customers file by
 * route day, name search, and the text shown for a customer.
 */
#include "catalogue/customer_choice.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

TEST(SceltaCliente, RoundsMenu)
{
    // The plain menu is one TOT line for alphabetical search, followed by seven day lines from LUN
    // to DOM, eight lines in all.
    const std::vector<std::string> semplice = RoundMenuLines("001", 3);
    ASSERT_EQ(semplice.size(), 8u);
    EXPECT_EQ(semplice[0], "TOT         |Ricerca alfabetica clienti");
    EXPECT_EQ(semplice[2], "MAR   |Giro del Martedi");
    EXPECT_EQ(semplice[7], "DOM   |Giro della Domenica");
    // All agents with fewer than two: the plain menu.
    EXPECT_EQ(RoundMenuLines("*", 1), semplice);

    // Each agent adds seven day lines after the TOT line. With two agents that makes 1 + 7*2 = 15
    // lines, and index 9 is the second line of agent 002's block.
    const std::vector<std::string> agenti = RoundMenuLines("*", 2);
    ASSERT_EQ(agenti.size(), 15u);
    EXPECT_EQ(agenti[1], "LUN/001|Agente 001 giro del Lunedi");
    EXPECT_EQ(agenti[9], "MAR/002|Agente 002 giro del Martedi");
    EXPECT_EQ(agenti[14], "DOM/002|Agente 002 giro della Domenica");
    // More than three repeat the third.
    const std::vector<std::string> cinque = RoundMenuLines("*", 5);
    ASSERT_EQ(cinque.size(), 36u);
    EXPECT_EQ(cinque[29], "LUN/003|Agente 003 giro del Lunedi");

    // The code is trimmed and lower-cased, then wrapped as "cl" + code + "2.txt", so " AB1 "
    // becomes "clab12.txt".
    EXPECT_EQ(AgentRoundsFile(" AB1 "), "clab12.txt");
    // "DAY/AGENT" is split after trimming. A code with no slash takes agent "001".
    EXPECT_EQ(RoundFromCode(" MAR/002 ").agente, "002");
    EXPECT_EQ(RoundFromCode(" MAR/002 ").giorno, "MAR");
    EXPECT_EQ(RoundFromCode("LUN   ").agente, "001");
    EXPECT_EQ(RoundFromCode("LUN   ").giorno, "LUN");
    // Only some days have a header; DOM, and any code that carries an agent part, give "".
    EXPECT_EQ(RoundHeader("LUN"), "Passaggi del Lunedi'");
    EXPECT_EQ(RoundHeader("SAB"), "Passaggi del Sabato");
    EXPECT_EQ(RoundHeader("DOM"), "");
    EXPECT_EQ(RoundHeader("MAR/002"), "");
}

// A route's customers: field 6 begins with the day; a line without field 6
// comes too; lines are copied as they are.
TEST(SceltaCliente, CustomersOfTheRound)
{
    ScratchDir d;
    WriteBytes(d.File("cl0012.txt"), "Rossi;;Via A;;100;MAR1;\r\nBianchi;;Via B;;101;LUN;\r\nVerdi;;Via C;;102;\r\n"
                                     "Neri;;Via D;;103;MARTEDI;\r\n");
    // Bianchi (LUN) is left out. Verdi, whose line has no route field, is kept, and MARTEDI
    // matches because it starts with MAR.
    EXPECT_EQ(CustomersOfTheRound(d.File("cl0012.txt"), "MAR"),
              (std::vector<std::string>{"Rossi;;Via A;;100;MAR1;", "Verdi;;Via C;;102;", "Neri;;Via D;;103;MARTEDI;"}));
    // A missing file gives an empty list.
    EXPECT_TRUE(CustomersOfTheRound(d.File("manca.txt"), "MAR").empty());
}

// The name search reads from the top, raises the text, stops at the first
// name that sorts after it, and takes at most 36.
TEST(SceltaCliente, SearchByName)
{
    ScratchDir d;
    // "ro" matches Roma and rosa without regard to case, and Alfa sorts before the text so it is
    // skipped. The search stops at RUSSO, so the later "Ro" is never reached. The file must
    // therefore be sorted by name.
    std::string clienti =
            "Alfa;;;;1;;;;\r\nRoma Cartoleria;;;;2;;;;\r\nrosa;;;;3;;;;\r\nRUSSO;;;;4;;;;\r\nRo;;;;5;;;;\r\n";
    WriteBytes(d.File("clienti.txt"), clienti);
    std::vector<std::string> codici;
    for (const Customer& c : CercaClientiPerNome(d.File("clienti.txt"), "ro"))
        codici.push_back(c.codice);
    EXPECT_EQ(codici, (std::vector<std::string>{"2", "3"}));  // stops at RUSSO

    std::string molti;
    for (int i = 0; i < 50; ++i)
        molti += "ROSSI " + std::to_string(100 + i) + ";;;;" + std::to_string(i) + ";;;;\r\n";
    WriteBytes(d.File("clienti.txt"), molti);
    // All fifty names match, but the result is capped at kMassimoClienti.
    EXPECT_EQ(CercaClientiPerNome(d.File("clienti.txt"), "ro").size(), kMassimoClienti);
}

TEST(SceltaCliente, CustomerEntry)
{
    Customer c;
    c.nome = "Rossi";
    c.nome2 = " srl ";
    c.codice = " 100 ";
    c.indirizzo = "Via Roma 1";
    c.localita = "21052 Busto Arsizio VA";
    // The text is the name, the trimmed second name and the trimmed code in brackets. The detail
    // is the address followed by the town with its postcode dropped.
    const CustomerItem v = CustomerEntry(c);
    EXPECT_EQ(v.testo, "Rossi srl (100)");
    EXPECT_EQ(v.dettaglio, "Via Roma 1 Busto Arsizio VA");
    c.nome2 = "  ";
    c.localita = "Lugano";
    // A second name that is all blanks adds nothing, not even a space.
    EXPECT_EQ(CustomerEntry(c).testo, "Rossi (100)");
    EXPECT_EQ(CustomerEntry(c).dettaglio, "Via Roma 1 Lugano");
    c.localita.clear();
    // An empty town leaves the address alone, with no trailing space.
    EXPECT_EQ(CustomerEntry(c).dettaglio, "Via Roma 1");
}
