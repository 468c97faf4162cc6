#pragma once
// A real window on a scratch data folder, built the way the program builds it.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "core/hosts_file.h"
#include "ui/app/main_window.h"
#include "support/scratch_dir.h"

struct FinestraDiProva {
    ScratchDir cartella;
    StatoApp stato;
    std::unique_ptr<MainWindow> finestra;

    // Writes hosts.dat (when `profili` is given) and extra files, then builds the window.
    explicit FinestraDiProva(const std::vector<RecordHost>* profili = nullptr,
                             const std::vector<std::string>& fileVuoti = {},
                             std::unique_ptr<TrasportoSsh> trasporto = nullptr)
    {
        if (profili) {
            std::string byte;
            for (const RecordHost& r : *profili)
                byte += RecordInByte(r);
            WriteBytes(cartella.File("hosts.dat"), byte);
        }
        for (const std::string& nome : fileVuoti) {
            std::filesystem::create_directories(std::filesystem::path(cartella.File(nome)).parent_path());
            WriteBytes(cartella.File(nome), "File di flag\r\n");
        }
        InizializzaStato(stato, "/nonexistent-documents", cartella.Path().string());
        finestra = std::make_unique<MainWindow>(stato, LeggiHostAttivo(stato.percorsi.PercorsoHosts),
                                                std::move(trasporto));
        finestra->show();
    }
    Widgets& w() { return finestra->w; }
};

inline RecordHost ProfiloDiProva(std::u16string_view nome, std::u16string_view indirizzo,
                                 std::u16string_view utenteZudeze, bool attivo,
                                 std::u16string_view opzioni = u"")
{
    RecordHost r;
    InizializzaRecordHost(r);
    TestoInCampo(r, 1, nome);
    TestoInCampo(r, 2, indirizzo);
    TestoInCampo(r, 3, u"sshuser");
    TestoInCampo(r, 4, u"sshpass");
    TestoInCampo(r, 7, utenteZudeze);
    if (attivo)
        TestoInCampo(r, 10, u"S");
    TestoInCampo(r, 11, opzioni);
    return r;
}
