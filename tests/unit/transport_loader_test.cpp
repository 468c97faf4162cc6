// The program's transport before its module is loaded: closing and asking
// are harmless, and a module that cannot be loaded is named in the error of
// every use.
#include <gtest/gtest.h>

#include <sstream>

#include "hostlink/transport_loader.h"
#include "support/scratch_dir.h"

TEST(TrasportoDaModulo, UnModuloCheNonSiCaricaLoDiceAdOgniUso)
{
    ScratchDir dir;
    WriteBytes(dir.File("testo.so"), "not a shared object\n");
    struct Caso {
        std::string modulo;
        const char* detto;  // in every error
    };
    const Caso casi[] = {
        {dir.File("assente.so"), "assente.so"},
        {dir.File("testo.so"), "testo.so"},
        // A library, but not the module: its entry is missing.
        {"libm.so.6", kIngressoModuloLibssh},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.modulo);
        const std::unique_ptr<TrasportoSsh> t = TrasportoDaModulo(caso.modulo);
        EXPECT_FALSE(t->Connesso());
        EXPECT_FALSE(t->ShellAperta());
        EXPECT_NO_THROW(t->ChiudiFile());
        EXPECT_NO_THROW(t->ChiudiSftp());
        EXPECT_NO_THROW(t->ChiudiShell());
        EXPECT_NO_THROW(t->Disconnetti());
        std::ostringstream destinazione;
        for (int uso = 0; uso < 2; ++uso) {
            try {
                if (uso == 0)
                    t->Connetti("127.0.0.1", 22, "utente", "password", dir.File("known_hosts"));
                else
                    t->Scarica("file.txt", destinazione);
                ADD_FAILURE() << "use " << uso << " did not throw";
            } catch (const ErroreSsh& e) {
                EXPECT_NE(std::string(e.what()).find(caso.detto), std::string::npos) << e.what();
            }
        }
    }
}

TEST(TrasportoDaModulo, IlModuloDelProgrammaStaAccantoAlProgramma)
{
    const std::string modulo = ModuloLibsshDelProgramma();
    EXPECT_TRUE(modulo.ends_with("/razide-libssh.so")) << modulo;
    EXPECT_EQ(std::filesystem::path(modulo).parent_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
}
