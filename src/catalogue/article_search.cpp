#include "catalogue/article_search.h"

#include <cstdio>
#include <filesystem>

#include "catalogue/records.h"
#include "core/text_helpers.h"

namespace {

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A line at a byte offset of an open file, without its end.
class LineFile {
public:
    explicit LineFile(const std::string& percorso) : f_(std::fopen(percorso.c_str(), "rb"))
    {
        if (f_ && std::fseek(f_, 0, SEEK_END) == 0)
            dimensione_ = std::ftell(f_);
    }
    ~LineFile()
    {
        if (f_)
            std::fclose(f_);
    }
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    bool IsOpen() const { return f_ != nullptr && dimensione_ >= 0; }
    long Size() const { return dimensione_; }

    // The first line that starts at or after `da`; its start, and the start of the next.
    bool LineFrom(long da, std::string& riga, long& inizio, long& prossima)
    {
        if (da > 0) {
            // A line starts right after a line end: look from the byte before.
            if (std::fseek(f_, da - 1, SEEK_SET) != 0)
                return false;
            int c;
            long p = da - 1;
            while ((c = std::fgetc(f_)) != EOF && c != '\n')
                ++p;
            if (c == EOF)
                return false;
            da = p + 1;
        } else if (std::fseek(f_, 0, SEEK_SET) != 0) {
            return false;
        }
        inizio = da;
        riga.clear();
        int c;
        while ((c = std::fgetc(f_)) != EOF && c != '\n')
            riga += static_cast<char>(c);
        if (c == EOF && riga.empty() && inizio >= dimensione_)
            return false;
        prossima = std::ftell(f_);
        if (!riga.empty() && riga.back() == '\r')
            riga.pop_back();
        return true;
    }

private:
    std::FILE* f_;
    long dimensione_ = -1;
};

std::string keyOf(std::string_view testo)
{
    return MaiuscoloAscii(testo);
}

// One record of the read in order; false when the read ends with it.
bool examine(const std::string& riga, int campo, std::string_view chiave, std::size_t massimo,
             std::vector<std::string>& trovate)
{
    const int c = ComparePrefix(RecordField(riga, static_cast<std::size_t>(campo)), chiave);
    if (c < 0)
        return true;
    if (c > 0)
        return false;
    trovate.push_back(riga);
    return massimo == 0 || trovate.size() < massimo;
}

}  // namespace

int ComparePrefix(std::string_view campo, std::string_view chiave)
{
    const std::size_t n = std::min(campo.size(), chiave.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(upper(campo[i]));
        const auto b = static_cast<unsigned char>(chiave[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    // A field shorter than the key sorts before it.
    return campo.size() < chiave.size() ? -1 : 0;
}

std::vector<std::string> FindSequentially(const std::string& file, int campo, std::string_view testo,
                                          std::size_t massimo)
{
    const std::string chiave = keyOf(testo);
    std::vector<std::string> trovate;
    LineReader lettore(file);
    std::string riga;
    while (lettore.NextLine(riga) && examine(riga, campo, chiave, massimo, trovate)) {
    }
    return trovate;
}

std::vector<std::string> FindInSortedFile(const std::string& file, int campo, std::string_view testo,
                                             std::size_t massimo)
{
    const std::string chiave = keyOf(testo);
    std::vector<std::string> trovate;
    LineFile f(file);
    if (!f.IsOpen())
        return trovate;
    // Every line that starts before `basso` sorts before the key; the first
    // line at or after `alto` does not.
    long basso = 0;
    long alto = f.Size();
    std::string riga;
    long inizio = 0;
    long prossima = 0;
    while (alto - basso > 4096) {
        const long mezzo = basso + (alto - basso) / 2;
        if (!f.LineFrom(mezzo, riga, inizio, prossima) || inizio >= alto) {
            alto = mezzo;
            continue;
        }
        if (ComparePrefix(RecordField(riga, static_cast<std::size_t>(campo)), chiave) < 0)
            basso = prossima;
        else
            alto = inizio;
    }
    // From there the read goes on as from the top.
    long da = basso;
    while (f.LineFrom(da, riga, inizio, prossima) && examine(riga, campo, chiave, massimo, trovate))
        da = prossima;
    return trovate;
}

bool SortedFile(const std::string& file, int campo)
{
    FieldOrder ordine(campo);
    bool ordinato = true;
    LineBlocks(file, [&](std::string_view blocco) {
        while (ordinato && !blocco.empty()) {
            const std::size_t fine = std::min(blocco.find('\n'), blocco.size());
            std::string_view riga = blocco.substr(0, fine);
            blocco.remove_prefix(std::min(fine + 1, blocco.size()));
            if (!riga.empty() && riga.back() == '\r')
                riga.remove_suffix(1);
            ordinato = ordine.InOrder(riga);
        }
    });
    return ordinato;
}

bool FieldOrder::InOrder(std::string_view riga)
{
    const std::string_view corrente = RecordField(riga, static_cast<std::size_t>(campo_));
    // Below 0: a byte sorts before, or the field is a shorter start of the previous.
    const bool ordinato = primo_ || ComparePrefix(corrente, precedente_) >= 0;
    precedente_.assign(corrente);
    for (char& c : precedente_)
        c = upper(c);
    primo_ = false;
    return ordinato;
}

bool SearchFileOrder::Sorted(const std::string& file, int campo)
{
    std::error_code ec;
    const std::uintmax_t dimensione = std::filesystem::file_size(file, ec);
    if (ec)
        return false;  // no file: the read from the top finds nothing either
    const std::int64_t data = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
    if (ec)
        return false;
    for (const Version& v : noti_) {
        if (v.file == file && v.campo == campo && v.dimensione == dimensione && v.data == data)
            return v.ordinato;
    }
    std::erase_if(noti_, [&](const Version& v) { return v.file == file && v.campo == campo; });
    const bool ordinato = SortedFile(file, campo);
    noti_.push_back({file, campo, dimensione, data, ordinato});
    return ordinato;
}
