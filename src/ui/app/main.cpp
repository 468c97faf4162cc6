// Program entry: options, unit initialisation, the window, the event loop.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "core/data_folder_lock.h"
#include "core/hosts_file.h"
#include "ui/app/catalogue_check_command.h"
#include "ui/app/main_window.h"
#include "ui/app/qt_text.h"
#include "ui/app/script_driver.h"
#include "ui/app/state.h"

namespace {

struct ProfileOptions {
    std::string cartellaDati;
    QString script;
    std::optional<std::string> verificaCatalogo;
    bool verificaHost = false;
    bool aiuto = false;
    std::string errore;
};

const char* const kUso =
        "Usage: razide [--data-dir DIR] [--script FILE|-] [Qt options such as -platform offscreen]\n"
        "       razide [--data-dir DIR] --check-host\n"
        "       razide --check-catalogue DIR\n"
        "  --data-dir DIR   keep hosts.dat, the catalogue and the orders in DIR\n"
        "                   (default: the user's data folder, ~/.local/share/Razide3000Doredar)\n"
        "  --script FILE    run the commands of FILE against the window ('-' = standard input)\n"
        "  --check-host     check the catalogue the active profile's host publishes, print\n"
        "                   its problems and end (0: none, 1: problems, 2: no connection)\n"
        "  --check-catalogue DIR  the same check of a copy on disk: a data folder, a host\n"
        "                   account's home or the catalogue's folder itself (2: no such folder)\n";

ProfileOptions readOptions(int argc, char** argv)
{
    ProfileOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto valore = [&](const char* nome) -> std::optional<std::string> {
            const std::string lungo = std::string(nome) + "=";
            if (a.rfind(lungo, 0) == 0)
                return a.substr(lungo.size());
            if (a != nome)
                return std::nullopt;
            if (i + 1 >= argc) {
                o.errore = std::string(nome) + " needs a value";
                return std::string();
            }
            return std::string(argv[++i]);
        };
        if (a == "--help" || a == "-h")
            o.aiuto = true;
        else if (auto d = valore("--data-dir"))
            o.cartellaDati = *d;
        else if (auto s = valore("--script"))
            o.script = QString::fromLocal8Bit(s->c_str());
        else if (auto c = valore("--check-catalogue"))
            o.verificaCatalogo = *c;
        else if (a == "--check-host")
            o.verificaHost = true;
    }
    if (o.errore.empty() && o.cartellaDati.empty() && argc > 1)
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], "--data-dir") == 0)
                o.errore = "--data-dir needs a folder";
    if (o.errore.empty() && o.verificaCatalogo && o.verificaCatalogo->empty())
        o.errore = "--check-catalogue needs a folder";
    return o;
}

// The display scale of the active profile enlarges the whole window; Qt
// takes it from the environment, so it is read before the application starts.
void applyScale(const std::optional<RecordHost>& profilo)
{
    const std::optional<double> scala = profilo ? ScaleFactorFromRecord(*profilo) : std::nullopt;
    if (!scala || *scala == 1.0)
        return;
    bool ok = false;
    double esistente = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || esistente <= 0)
        esistente = 1.0;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(esistente * *scala));
}

const char* const kCartellaInUso = "Razide3000Doredar e' gia' in uso su questa cartella dati";

// Another program has the data folder: said on standard error for scripted
// and offscreen runs, and in a box to whoever sits at the window.
int FolderInUse(bool conScript)
{
    std::fprintf(stderr, "%s\n", kCartellaInUso);
    const QString piattaforma = QGuiApplication::platformName();
    if (!conScript && piattaforma != u"offscreen" && piattaforma != u"minimal") {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), QString::fromLatin1(kCartellaInUso),
                        QMessageBox::Ok);
        box.exec();
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const ProfileOptions o = readOptions(argc, argv);
    if (o.aiuto) {
        std::fputs(kUso, stdout);
        return 0;
    }
    if (!o.errore.empty()) {
        std::fprintf(stderr, "razide: %s\n%s", o.errore.c_str(), kUso);
        return 2;
    }

    // The downloads keep a file open for each one on its way.
    RaiseOpenFileLimit(4096);
    // The application's name names the user's data folder (the XDG data
    // location), which is asked before the application exists.
    QCoreApplication::setApplicationName(QStringLiteral("Razide3000Doredar"));
    AppState stato;
    const std::string cartellaUtente =
            UserDataFolder(SS(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)),
                           SS(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    InitState(stato, cartellaUtente, o.cartellaDati);
    // The checks only read the data folder (a first host key aside, stored
    // as any connection stores it): they run beside a program at work on it.
    if (o.verificaCatalogo)
        return CheckCatalogueFolder(*o.verificaCatalogo, std::cout, std::cerr);
    if (o.verificaHost)
        return CheckHostCatalogue(stato.shell.percorsi, LeggiHostAttivo(stato.shell.percorsi.PercorsoHosts), std::cout,
                                  std::cerr);
    if (stato.shell.percorsi.ModoPercorsi == 2)
        QDir().mkpath(QS(stato.shell.percorsi.CartellaDati));
    // Taken before anything writes in the folder and held until the process
    // ends. A folder that cannot hold the lock file can hold nothing else
    // either: the program goes on there without it.
    const DataFolderLock blocco(stato.shell.percorsi.CartellaDati);
    if (blocco.outcome() == DataFolderLock::Outcome::Unavailable)
        std::fprintf(stderr, "razide: going on without the data folder's lock: %s\n", blocco.reason().c_str());
    // The active profile is read once, here; who needs it gets it.
    const std::optional<RecordHost> profilo = LeggiHostAttivo(stato.shell.percorsi.PercorsoHosts);
    applyScale(profilo);

    QApplication app(argc, argv);
    // The desktop entry the window belongs to (razide.desktop), for its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("razide"));
    SetProgramFont();
    if (blocco.outcome() == DataFolderLock::Outcome::InUse)
        return FolderInUse(!o.script.isEmpty());

    MainWindow testWindow(stato, profilo);
    testWindow.show();

    std::optional<ScriptDriver> driver;
    if (!o.script.isEmpty()) {
        driver.emplace(&testWindow, [&testWindow](int codice) { testWindow.Terminate(codice); });
        driver->setPrepare([&testWindow] { testWindow.CompleteWindow(); });
        driver->setLayerSource([&testWindow] { return testWindow.TopLayerName(); });
        QString errore;
        if (!driver->load(o.script, &errore)) {
            std::fprintf(stderr, "%s\n", qPrintable(errore));
            return 1;
        }
        driver->start();
    }
    return app.exec();
}
