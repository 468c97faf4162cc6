// Downloads from a host whose files do not hold still, over the demo host's
// real sshd: a file that keeps growing while it is read, one cut short and
// put back again and again, and a picture whose name is near the system's
// limit. Every case prints its peak memory and wall time
// ("[hostile] CASE peak RSS N KiB, wall N ms").
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/demo_host.h"
#include "support/window_fixture.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCasaHost = "/home/zudeze";

// A folder of the host's home for one test, gone with it.
class HostFolder {
public:
    HostFolder() : relativa_("web/e2e-scarichi-" + std::to_string(::getpid()))
    {
        fs::create_directories(HostPath());
        fs::permissions(HostPath(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    }
    ~HostFolder() { fs::remove_all(HostPath()); }
    HostFolder(const HostFolder&) = delete;
    HostFolder& operator=(const HostFolder&) = delete;

    fs::path HostPath() const { return kCasaHost / relativa_; }
    std::string Host(const std::string& nome) const { return "./" + relativa_ + "/" + nome; }
    fs::path WriteFileData(const std::string& nome, const std::string& contenuto) const
    {
        const fs::path p = HostPath() / nome;
        std::ofstream(p, std::ios::binary) << contenuto;
        fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        return p;
    }

private:
    std::string relativa_;
};

// Something done again and again on the host's side until the end of the scope.
class MeanwhileOnHost {
public:
    explicit MeanwhileOnHost(std::function<void()> passo)
        : filo_([this, passo = std::move(passo)] {
              while (!fine_)
                  passo();
          })
    {
    }
    ~MeanwhileOnHost()
    {
        fine_ = true;
        filo_.join();
    }
    MeanwhileOnHost(const MeanwhileOnHost&) = delete;
    MeanwhileOnHost& operator=(const MeanwhileOnHost&) = delete;

private:
    std::atomic<bool> fine_{false};
    std::thread filo_;
};

// The peak memory of this process from now on, and the time taken, printed
// at the end of the scope.
class Measurement {
public:
    explicit Measurement(std::string caso) : caso_(std::move(caso)), inizio_(std::chrono::steady_clock::now())
    {
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    }
    ~Measurement()
    {
        std::ifstream stato("/proc/self/status");
        std::string riga;
        long picco = -1;
        while (std::getline(stato, riga))
            if (riga.starts_with("VmHWM:"))
                picco = std::stol(riga.substr(6));
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                              inizio_).count();
        std::cout << "[hostile] " << caso_ << " peak RSS " << picco << " KiB, wall " << ms << " ms\n";
    }

private:
    std::string caso_;
    std::chrono::steady_clock::time_point inizio_;
};

std::string Content(std::size_t n, unsigned seme)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 131 + seme * 7919 + i / 251) & 0xff);
    return s;
}

struct Link : TestWindow {
    void openLink()
    {
        ASSERT_EQ(hostSession().ricssh_connetti("127.0.0.1:2222", "zudeze", "zudeze"), 1);
        hostSession().Ricevi_dati_da_host(ReceiveMode::Prompt);
    }
    std::string locale(const std::string& nome) { return PathLocale(stato.shell.percorsi, "vetrina/" + nome); }
    // Nothing but the local copy in its folder: no temporary file stays.
    void copyOnly(const std::string& nome)
    {
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(locale(nome)).parent_path()))
            EXPECT_EQ(e.path().filename(), fs::path(nome)) << "left behind";
    }
};

// The two ways a file comes: alone (the logo), or with others (the catalogue
// refresh, the pictures).
enum class Via { DaSolo, Together };
const Via kVie[] = {Via::DaSolo, Via::Together};
const char* NomeVia(Via v)
{
    return v == Via::DaSolo ? "alone" : "batch";
}

void Download(Link& c, Via via, const std::string& host, const std::string& locale)
{
    if (via == Via::DaSolo)
        c.sftp().Scarica_Se_Diverso(host, locale, "");
    else
        c.sftp().DownloadIfDifferent({{host, locale}}, [](std::size_t, UpdateOutcome) { return true; });
}

// A host file growing by 4 MB every 10 ms while it is read (a program still
// writing it) is read no further than the size it had: the download fails,
// the old copy stays, no more than that size was ever on the local disk.
// Once the file holds still, the next try fetches it whole.
TEST(HostileDownloads, FileThatKeepsGrowing)
{
    REQUIRE_DEMO_HOST();
    for (const Via via : kVie) {
        Link c;
        c.openLink();
        HostFolder h;
        const std::string iniziale = Content(8 << 20, 3);
        const fs::path host = h.WriteFileData("cat1.txt", iniziale);
        const std::string locale = c.locale("cat1.txt");
        fs::create_directories(fs::path(locale).parent_path());
        WriteBytes(locale, "the old copy");
        std::uintmax_t massimoLocale = 0;
        {
            Measurement m(std::string("growing file, ") + NomeVia(via));
            std::atomic<int> aggiunte{0};
            MeanwhileOnHost cresce([&] {
                if (aggiunte < 100) {  // 400 MB at most: enough to outrun any download
                    std::ofstream(host, std::ios::binary | std::ios::app) << std::string(4 << 20, 'x');
                    ++aggiunte;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            });
            MeanwhileOnHost guarda([&] {
                std::error_code ec;
                for (const fs::directory_entry& e : fs::directory_iterator(fs::path(locale).parent_path(), ec)) {
                    const std::uintmax_t n = e.file_size(ec);
                    if (!ec)
                        massimoLocale = std::max(massimoLocale, n);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
            while (aggiunte == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_THROW(Download(c, via, h.Host("cat1.txt"), locale), SshError) << NomeVia(via);
        }
        EXPECT_TRUE(ReadBytes(locale) == "the old copy") << NomeVia(via);
        EXPECT_LE(massimoLocale, fs::file_size(host)) << NomeVia(via);
        EXPECT_LT(massimoLocale, std::uintmax_t(400) << 20) << NomeVia(via);
        c.copyOnly("cat1.txt");

        Download(c, via, h.Host("cat1.txt"), locale);
        EXPECT_EQ(fs::file_size(locale), fs::file_size(host)) << NomeVia(via);
        c.copyOnly("cat1.txt");
    }
}

// A host file cut to a third and put back every few milliseconds while it is
// read never lands as a prefix: the download fails and the old copy stays,
// undated. Once the file holds still it lands whole, dated like the host's.
// (The catalogue's way: a file alone is checked at its two ends only.)
TEST(HostileDownloads, FileShortenedAndRestoredWhileRead)
{
    REQUIRE_DEMO_HOST();
    for (const Via via : {Via::Together}) {
        Link c;
        c.openLink();
        HostFolder h;
        std::string righe;
        for (int i = 0; righe.size() < (48u << 20); ++i)
            righe += "ART" + std::to_string(100000 + i) + ";Articolo di prova numero " + std::to_string(i) + ";\r\n";
        const fs::path host = h.WriteFileData("art-x-cat1.txt", righe);
        const std::string locale = c.locale("art-x-cat1.txt");
        fs::create_directories(fs::path(locale).parent_path());
        WriteBytes(locale, "the old copy");
        {
            Measurement m(std::string("shrinking file, ") + NomeVia(via));
            MeanwhileOnHost shorten([&] {
                fs::resize_file(host, righe.size() / 3);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                std::ofstream(host, std::ios::binary) << righe;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            });
            EXPECT_THROW(Download(c, via, h.Host("art-x-cat1.txt"), locale), SshError) << NomeVia(via);
        }
        EXPECT_TRUE(ReadBytes(locale) == "the old copy") << NomeVia(via);
        c.copyOnly("art-x-cat1.txt");

        Download(c, via, h.Host("art-x-cat1.txt"), locale);
        EXPECT_TRUE(ReadBytes(locale) == righe) << NomeVia(via);
        // Dated like the host's copy, to the second the host tells.
        EXPECT_EQ(
                std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(fs::last_write_time(locale))),
                std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(fs::last_write_time(host))))
                << NomeVia(via);
        c.copyOnly("art-x-cat1.txt");
    }
}

// An article code of 245 characters names a picture the host has: it lands
// like the pictures around it, and a picture that cannot be written here is
// passed over without stopping the others.
TEST(HostileDownloads, PictureWithVeryLongName)
{
    REQUIRE_DEMO_HOST();
    Link c;
    c.openLink();
    HostFolder h;
    const std::vector<std::string> nomi = {"PRIMA.jpg", std::string(245, 'L') + ".jpg", "BLOCCATA.jpg", "DOPO.jpg"};
    std::vector<FileToUpdate> files;
    for (std::size_t i = 0; i < nomi.size(); ++i) {
        h.WriteFileData(nomi[i], Content(50000, static_cast<unsigned>(i)));
        files.push_back({h.Host(nomi[i]), c.locale("foto/" + nomi[i])});
    }
    fs::create_directories(fs::path(c.locale("foto/x")).parent_path());
    WriteBytes(c.locale("bloccata"), "a file where a folder should be");
    files[2].percorsoLocale = c.locale("bloccata/BLOCCATA.jpg");
    std::vector<std::pair<std::size_t, UpdateOutcome>> detti;
    {
        Measurement m("picture with a 245-character name");
        EXPECT_NO_THROW(c.sftp().DownloadIfDifferent(files, [&](std::size_t i, UpdateOutcome e) {
            detti.emplace_back(i, e);
            return true;
        }));
    }
    using E = UpdateOutcome;
    const std::vector<std::pair<std::size_t, E>> attesi = {
            {0, E::Scaricato}, {1, E::Scaricato}, {2, E::NotWritten}, {3, E::Scaricato}};
    EXPECT_EQ(detti, attesi);
    for (const std::size_t i : {0u, 1u, 3u})
        EXPECT_TRUE(ReadBytes(files[i].percorsoLocale) == Content(50000, static_cast<unsigned>(i))) << i;
}

}  // namespace
