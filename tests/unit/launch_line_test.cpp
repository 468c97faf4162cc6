// Launch lines byte for byte, and values that must not reach the shell raw.
#include "screen/launch_line.h"

#include <gtest/gtest.h>

namespace {

std::string Riempi(std::string testo, std::size_t n)
{
    testo.resize(std::max(n, testo.size()), ' ');
    return testo;
}

TEST(RigaLancio, Terminale)
{
    struct Caso {
        std::string programma, ditta, utente, attesa;
    };
    const std::string p40 = Riempi("pro7/phone", 40);
    const Caso casi[] = {
        {p40, "01", Riempi("DEMO", 20),
         "./vozodovev pro7/phone 01 DEMO" + std::string(16, ' ') + " 91 030114 pro7/phone" + std::string(30, ' ') +
             " client=PHONE"},
        {Riempi("pro7/menu ditta=2", 40), "02", Riempi("MARIO", 20),
         "./vozodovev pro7/menu 02 MARIO" + std::string(15, ' ') + " 91 030114 pro7/menu ditta=2" +
             std::string(23, ' ') + " client=PHONE"},
        {std::string(40, 'x'), "01", Riempi("U", 20),
         "./vozodovev " + std::string(40, 'x') + " 01 U" + std::string(19, ' ') + " 91 030114 " +
             std::string(40, 'x') + " client=PHONE"},
        {p40, "01", Riempi("O'HARA;rm -rf", 20),
         "./vozodovev pro7/phone 01 'O'\\''HARA;rm' -rf" + std::string(7, ' ') + " 91 030114 pro7/phone" +
             std::string(30, ' ') + " client=PHONE"},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(RigaLancioTerminale(caso.programma, caso.ditta, caso.utente), caso.attesa);
}

TEST(RigaLancio, Vetrina)
{
    struct Caso {
        const char* programma;
        const char* utente;
        const char* attesa;
    };
    const Caso casi[] = {
        {"pro7/phone pr=reg", "CLIENTE",
         "./vozodovev pro7/phone 01 CLIENTE 92 030114 pro7/phone client=PHONE pr=reg"},
        {"pro7/phone", "CLIENTE", "./vozodovev pro7/phone 01 CLIENTE 92 030114 pro7/phone client=PHONE "},
        {"pro7/phone pr=log cod=123 pwd=a$b", "CLIENTE",
         "./vozodovev pro7/phone 01 CLIENTE 92 030114 pro7/phone client=PHONE pr=log cod=123 'pwd=a$b'"},
        {"pro7/phone pr=log pwd=`id`", "AG 1",
         "./vozodovev pro7/phone 01 AG 1 92 030114 pro7/phone client=PHONE pr=log 'pwd=`id`'"},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(RigaLancioVetrina(caso.programma, "01", caso.utente), caso.attesa);
}

TEST(RigaLancio, ParoleSicure)
{
    struct Caso {
        const char* parola;
        const char* attesa;
    };
    const Caso casi[] = {
        {"pr=ord2", "pr=ord2"},       {"a.b_c/d:e+f,g@h%i-j", "a.b_c/d:e+f,g@h%i-j"},
        {"a b", "'a b'"},             {"it's", "'it'\\''s'"},
        {"$(reboot)", "'$(reboot)'"}, {"x\ny", "'x\ny'"},
        {"caf\xe8", "'caf\xe8'"},     {"*", "'*'"},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(ParolaPerShell(caso.parola), caso.attesa) << caso.parola;
    EXPECT_EQ(ValorePerShell("  a;b  c  "), "  'a;b'  c  ");
    EXPECT_EQ(ParolaProgramma("pro7/phone pr=reg"), "pro7/phone");
    EXPECT_EQ(ParolaProgramma("pro7/phone"), "pro7/phone");
}

}  // namespace
