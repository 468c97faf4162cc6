#include "catalogue/records.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t kBlocco = 1 << 16;
constexpr std::size_t kFinestra = 4u << 20;  // mapped at a time

SkippedLinesNotice& skippedLinesNotice()
{
    static SkippedLinesNotice avviso;
    return avviso;
}

void reportSkipped(const std::string& percorso, std::size_t saltate)
{
    if (saltate > 0 && skippedLinesNotice())
        skippedLinesNotice()(percorso, saltate);
}

// A file that cannot be mapped (not a regular file): read a line at a time.
void blocksRead(const std::string& percorso, const std::function<void(std::string_view)>& blocco,
                  std::size_t rigaMassima)
{
    LineReader lettore(percorso, {rigaMassima, UINTMAX_MAX});
    for (std::string riga; lettore.NextLine(riga);) {
        riga += '\n';
        blocco(riga);
    }
}

// Passes on the whole lines in [da, fine) but those over `massima` bytes
// (their end, LF or CR LF, excluded), counting these. The last '\n' within massima + 1
// bytes of a line's start proves every line up to it short enough, so the
// bytes are looked at about once whatever the lines' length.
void withoutLongLines(const char* da, const char* fine, std::size_t massima, std::size_t& saltate,
                      const std::function<void(std::string_view)>& blocco)
{
    const char* inizioBlocco = da;
    const char* p = da;
    const auto passa = [&](const char* a) {
        if (a > inizioBlocco)
            blocco(std::string_view(inizioBlocco, static_cast<std::size_t>(a - inizioBlocco)));
    };
    while (static_cast<std::size_t>(fine - p) > massima) {
        if (const auto* a = static_cast<const char*>(memrchr(p, '\n', massima + 1))) {
            p = a + 1;
            continue;
        }
        // A line of just the limit ended by CR LF.
        if (static_cast<std::size_t>(fine - p) > massima + 1 && p[massima] == '\r' && p[massima + 1] == '\n') {
            p += massima + 2;
            continue;
        }
        passa(p);
        ++saltate;
        const auto* a = static_cast<const char*>(std::memchr(p + massima + 1, '\n',
                                                             static_cast<std::size_t>(fine - p) - massima - 1));
        p = a ? a + 1 : fine;
        inizioBlocco = p;
    }
    passa(fine);
}

}  // namespace

SkippedLinesReport::SkippedLinesReport(SkippedLinesNotice avviso)
    : precedente_(std::exchange(skippedLinesNotice(), std::move(avviso)))
{
}

SkippedLinesReport::~SkippedLinesReport()
{
    skippedLinesNotice() = std::move(precedente_);
}

void LineBlocks(const std::string& percorso, const std::function<void(std::string_view)>& blocco,
                    std::size_t rigaMassima)
{
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        blocksRead(percorso, blocco, rigaMassima);
        return;
    }
    const auto dimensione = static_cast<std::size_t>(st.st_size);
    const auto pagina = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::size_t saltate = 0;
    bool inRigaLunga = false;  // the window starts inside a line being passed over
    std::size_t inizio = 0;    // where the next line starts
    while (inizio < dimensione) {
        const std::size_t base = inizio - inizio % pagina;
        const std::size_t lunghezza = std::min(kFinestra, dimensione - base);
        void* m = ::mmap(nullptr, lunghezza, PROT_READ, MAP_PRIVATE, fd, static_cast<off_t>(base));
        if (m == MAP_FAILED)
            break;  // out of address space: the lines so far are all there is
        const char* da = static_cast<const char*>(m) + (inizio - base);
        const char* fine = static_cast<const char*>(m) + lunghezza;
        if (inRigaLunga) {
            const auto* a = static_cast<const char*>(std::memchr(da, '\n', static_cast<std::size_t>(fine - da)));
            inRigaLunga = a == nullptr;
            da = a ? a + 1 : fine;
        }
        const char* taglio = fine;
        if (base + lunghezza < dimensione) {
            // Only whole lines: the one cut by the window's end comes in the next.
            const auto* a = static_cast<const char*>(memrchr(da, '\n', static_cast<std::size_t>(fine - da)));
            taglio = a ? a + 1 : da;
            if (!a && da < fine) {
                // A line longer than the window, far over any limit.
                ++saltate;
                inRigaLunga = true;
                taglio = fine;
            }
        }
        if (!inRigaLunga || taglio != fine)
            withoutLongLines(da, taglio, rigaMassima, saltate, blocco);
        inizio = base + static_cast<std::size_t>(taglio - static_cast<const char*>(m));
        ::munmap(m, lunghezza);
    }
    ::close(fd);
    reportSkipped(percorso, saltate);
}

LineReader::LineReader(const std::string& percorso, ReadLimits limiti)
    : percorso_(percorso), limiti_(limiti), file_(std::fopen(percorso.c_str(), "rb"))
{
}

LineReader::~LineReader()
{
    if (file_)
        std::fclose(file_);
    reportSkipped(percorso_, saltate_);
}

bool LineReader::NextLine(std::string& riga)
{
    riga.clear();
    if (!file_)
        return false;
    bool letto = false;  // bytes of a line seen
    bool lunga = false;  // this line is over the limit: its bytes are not kept
    for (;;) {
        if (inizio_ == fine_) {
            if (finito_)
                break;
            const auto chiesti = static_cast<std::size_t>(std::min<std::uintmax_t>(kBlocco, limiti_.byte - letti_));
            buffer_.resize(kBlocco);
            fine_ = chiesti > 0 ? std::fread(buffer_.data(), 1, chiesti, file_) : 0;
            inizio_ = 0;
            letti_ += fine_;
            if (fine_ < chiesti || letti_ == limiti_.byte)
                finito_ = true;
            if (fine_ == 0)
                break;
        }
        const char* da = buffer_.data() + inizio_;
        const auto* a = static_cast<const char*>(std::memchr(da, '\n', fine_ - inizio_));
        const std::size_t n = a ? static_cast<std::size_t>(a - da) : fine_ - inizio_;
        letto = true;
        // One byte over the limit may be the CR of a CR LF end.
        if (!lunga && riga.size() + n > limiti_.riga + 1) {
            lunga = true;
            riga.clear();
            riga.shrink_to_fit();
        }
        if (!lunga)
            riga.append(da, n);
        inizio_ += n;
        if (!a)
            continue;
        ++inizio_;
        if (!riga.empty() && riga.back() == '\r')
            riga.pop_back();
        if (lunga || riga.size() > limiti_.riga) {
            ++saltate_;
            riga.clear();
            letto = lunga = false;
            continue;
        }
        ++restituite_;
        return true;
    }
    // A last line without its end: whole only when the file really ends here.
    const bool tagliata = letti_ == limiti_.byte && std::fgetc(file_) != EOF;
    if (letto && !riga.empty() && riga.back() == '\r')
        riga.pop_back();
    if (letto && (lunga || tagliata || riga.size() > limiti_.riga)) {
        ++saltate_;
        riga.clear();
        return false;
    }
    if (letto)
        ++restituite_;
    return letto;
}

std::vector<std::string> FileLines(const std::string& percorso, ReadLimits limiti)
{
    std::vector<std::string> righe;
    LineReader lettore(percorso, limiti);
    for (std::string r; lettore.NextLine(r);)
        righe.push_back(r);
    return righe;
}

void RecordFields::Read(std::string_view riga)
{
    campi_.clear();
    std::size_t inizio = 0;
    for (std::size_t p = riga.find(';'); p != std::string_view::npos; p = riga.find(';', inizio)) {
        campi_.push_back(riga.substr(inizio, p - inizio));
        inizio = p + 1;
    }
}

std::string_view RecordField(std::string_view riga, std::size_t n)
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

std::string_view Columns(std::string_view riga, std::size_t da, std::size_t a)
{
    if (da < 1 || a < da || da > riga.size())
        return {};
    return riga.substr(da - 1, a - da + 1);
}
