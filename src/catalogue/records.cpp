#include "catalogue/records.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr std::size_t kBlocco = 1 << 16;
constexpr std::size_t kFinestra = 4u << 20;  // mapped at a time

// A file that cannot be mapped (not a regular file): read whole.
void blocchiLetti(int fd, const std::function<void(std::string_view)>& blocco)
{
    std::string tutto;
    char buffer[kBlocco];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        tutto.append(buffer, static_cast<std::size_t>(n));
    if (!tutto.empty())
        blocco(tutto);
}

}  // namespace

void BlocchiDiRighe(const std::string& percorso, const std::function<void(std::string_view)>& blocco)
{
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        blocchiLetti(fd, blocco);
        ::close(fd);
        return;
    }
    const auto dimensione = static_cast<std::size_t>(st.st_size);
    const auto pagina = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::size_t finestra = kFinestra;
    std::size_t inizio = 0;  // where the next line starts
    while (inizio < dimensione) {
        const std::size_t base = inizio - inizio % pagina;
        const std::size_t lunghezza = std::min(finestra, dimensione - base);
        // Populated at once: cheaper than a fault every few pages.
        void* m = ::mmap(nullptr, lunghezza, PROT_READ, MAP_PRIVATE, fd, static_cast<off_t>(base));
        if (m == MAP_FAILED) {
            if (::lseek(fd, static_cast<off_t>(inizio), SEEK_SET) >= 0)
                blocchiLetti(fd, blocco);
            break;
        }
        const char* da = static_cast<const char*>(m) + (inizio - base);
        const char* fine = static_cast<const char*>(m) + lunghezza;
        const char* taglio = fine;
        if (base + lunghezza < dimensione) {
            // Only whole lines: the one cut by the window's end comes in the next.
            const auto* a = static_cast<const char*>(memrchr(da, '\n', static_cast<std::size_t>(fine - da)));
            if (!a) {
                ::munmap(m, lunghezza);
                finestra *= 2;  // a line longer than the window
                continue;
            }
            taglio = a + 1;
        }
        blocco(std::string_view(da, static_cast<std::size_t>(taglio - da)));
        inizio += static_cast<std::size_t>(taglio - da);
        ::munmap(m, lunghezza);
    }
    ::close(fd);
}

LettoreRighe::LettoreRighe(const std::string& percorso) : file_(std::fopen(percorso.c_str(), "rb")) {}

LettoreRighe::~LettoreRighe()
{
    if (file_)
        std::fclose(file_);
}

bool LettoreRighe::Prossima(std::string& riga)
{
    riga.clear();
    if (!file_)
        return false;
    bool letto = false;
    for (;;) {
        if (inizio_ == fine_) {
            if (finito_)
                break;
            buffer_.resize(kBlocco);
            fine_ = std::fread(buffer_.data(), 1, kBlocco, file_);
            inizio_ = 0;
            if (fine_ < kBlocco)
                finito_ = true;
            if (fine_ == 0)
                break;
        }
        const char* da = buffer_.data() + inizio_;
        const auto* a = static_cast<const char*>(std::memchr(da, '\n', fine_ - inizio_));
        letto = true;
        if (!a) {
            riga.append(da, fine_ - inizio_);
            inizio_ = fine_;
            continue;
        }
        riga.append(da, static_cast<std::size_t>(a - da));
        inizio_ += static_cast<std::size_t>(a - da) + 1;
        if (!riga.empty() && riga.back() == '\r')
            riga.pop_back();
        return true;
    }
    if (letto && !riga.empty() && riga.back() == '\r')
        riga.pop_back();
    return letto;
}

std::vector<std::string> RigheDelFile(const std::string& percorso)
{
    std::vector<std::string> righe;
    LettoreRighe lettore(percorso);
    for (std::string r; lettore.Prossima(r);)
        righe.push_back(r);
    return righe;
}

void CampiRecord::Leggi(std::string_view riga)
{
    campi_.clear();
    std::size_t inizio = 0;
    for (std::size_t p = riga.find(';'); p != std::string_view::npos; p = riga.find(';', inizio)) {
        campi_.push_back(riga.substr(inizio, p - inizio));
        inizio = p + 1;
    }
}

std::string_view CampoRecord(std::string_view riga, std::size_t n)
{
    std::size_t inizio = 0;
    for (std::size_t campo = 1; n >= 1; ++campo) {
        const std::size_t fine = riga.find(';', inizio);
        if (fine == std::string_view::npos)
            break;
        if (campo == n)
            return riga.substr(inizio, fine - inizio);
        inizio = fine + 1;
    }
    return {};
}

std::string_view Colonne(std::string_view riga, std::size_t da, std::size_t a)
{
    if (da < 1 || a < da || da > riga.size())
        return {};
    return riga.substr(da - 1, a - da + 1);
}
