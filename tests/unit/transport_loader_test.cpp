// The program's transport before its module is loaded: closing and asking
// are harmless, and a module that cannot be loaded is named in the error of
// every use.
#include <gtest/gtest.h>

#include <sstream>

#include "hostlink/transport_loader.h"
#include "support/scratch_dir.h"

TEST(TransportFromModule, AModuleThatFailsToLoadSaysSoOnEveryUse)
{
    ScratchDir dir;
    WriteBytes(dir.File("testo.so"), "not a shared object\n");
    struct FileCase {
        std::string modulo;
        const char* detto;  // in every error
    };
    const FileCase casi[] = {
        {dir.File("assente.so"), "assente.so"},
        {dir.File("testo.so"), "testo.so"},
        // A library, but not the module: its entry is missing.
        {"libm.so.6", kIngressoModuloLibssh},
    };
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(caso.modulo);
        const std::unique_ptr<SshTransport> t = TransportFromModule(caso.modulo);
        EXPECT_FALSE(t->Connected());
        EXPECT_FALSE(t->ShellOpen());
        EXPECT_NO_THROW(t->CloseFile());
        EXPECT_NO_THROW(t->CloseSftp());
        EXPECT_NO_THROW(t->CloseShell());
        EXPECT_NO_THROW(t->Disconnect());
        std::ostringstream destinazione;
        for (int uso = 0; uso < 2; ++uso) {
            try {
                if (uso == 0)
                    t->OpenConnection("127.0.0.1", 22, "utente", "password", dir.File("known_hosts"), Compression::Off);
                else
                    t->Download("file.txt", destinazione);
                ADD_FAILURE() << "use " << uso << " did not throw";
            } catch (const SshError& e) {
                EXPECT_NE(std::string(e.what()).find(caso.detto), std::string::npos) << e.what();
            }
        }
    }
}

TEST(TransportFromModule, TheProgramModuleSitsBesideTheProgram)
{
    const std::string modulo = ProgramLibsshModule();
    EXPECT_TRUE(modulo.ends_with("/razide-libssh.so")) << modulo;
    EXPECT_EQ(std::filesystem::path(modulo).parent_path(),
              std::filesystem::read_symlink("/proc/self/exe").parent_path());
}
