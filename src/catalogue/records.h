#pragma once
// Reading the catalogue's text files: lines of bytes, semicolon records and
// fixed-column records. A file that cannot be opened reads as empty.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// No record of the catalogue comes near this: a longer line is garbage, and
// holding it (or splitting it into fields) would cost memory without end.
inline constexpr std::size_t kRigaMassima = 64 * 1024;
// The files read whole into lists (brands, categories, their cross tables,
// the grid's cells, payments, routes) are far below this; a larger copy is
// not valid: the refresh keeps the previous one and readers stop here.
inline constexpr std::uintmax_t kFilePiccoloMassimo = 1 << 20;

// How much of a file a reader takes: lines longer than `riga` are skipped,
// and nothing past the first `byte` bytes is read (a line cut there is
// skipped too).
struct ReadLimits {
    std::size_t riga = kRigaMassima;
    std::uintmax_t byte = UINTMAX_MAX;
};
inline constexpr ReadLimits kFilePiccolo{kRigaMassima, kFilePiccoloMassimo};

// Where the readers tell that a file held lines they skipped: the window's
// log. Installed for the life of a guard; without one nothing is told.
using SkippedLinesNotice = std::function<void(const std::string& percorso, std::size_t saltate)>;
class SkippedLinesReport {
public:
    explicit SkippedLinesReport(SkippedLinesNotice avviso);
    ~SkippedLinesReport();
    SkippedLinesReport(const SkippedLinesReport&) = delete;
    SkippedLinesReport& operator=(const SkippedLinesReport&) = delete;

private:
    SkippedLinesNotice precedente_;
};

// The lines of a file, one at a time, with CR LF or LF alone as line end; a
// last line without an end counts. Bytes are kept as they are (NUL included).
// A line over the limit is never held whole: it is passed over and counted.
class LineReader {
public:
    explicit LineReader(const std::string& percorso, ReadLimits limiti = {});
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // The next line without its end; false at the end of the file (or of
    // the bytes the limits allow).
    bool NextLine(std::string& riga);
    // The lines skipped so far for their length (or cut by the byte limit).
    std::size_t Skipped() const { return saltate_; }
    // The lines passed so far, returned or skipped: after NextLine, the
    // 1-based number of the line it returned.
    std::size_t LineNumber() const { return restituite_ + saltate_; }

private:
    std::string percorso_;
    ReadLimits limiti_;
    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::size_t inizio_ = 0;
    std::size_t fine_ = 0;
    std::uintmax_t letti_ = 0;
    bool finito_ = false;
    std::size_t saltate_ = 0;
    std::size_t restituite_ = 0;
};

// Every line of a file, in order (none when it cannot be opened).
std::vector<std::string> FileLines(const std::string& percorso, ReadLimits limiti = {});

// A whole file in blocks of whole lines, in order: each block ends with a
// line's '\n' (the file's last line may have none). The file is mapped a
// window at a time rather than copied, so that a scan of a large catalogue
// file costs little more than looking at its bytes, and its pages do not
// stay in the program's memory. A file that cannot be opened has no blocks.
// Lines longer than `rigaMassima` (below the 4 MB window) are left out of
// the blocks and counted.
void LineBlocks(const std::string& percorso, const std::function<void(std::string_view)>& blocco,
                    std::size_t rigaMassima = kRigaMassima);

// The fields of a semicolon record: each ";" closes one field, numbered from
// 1; text after the last ";" is no field. The views point into `riga`.
class RecordFields {
public:
    RecordFields() = default;
    explicit RecordFields(std::string_view riga) { Read(riga); }

    void Read(std::string_view riga);
    std::size_t RecordNumber() const { return campi_.size(); }
    // Field n (1-based) as written; empty when the record has fewer fields.
    std::string_view operator[](std::size_t n) const
    {
        return n >= 1 && n <= campi_.size() ? campi_[n - 1] : std::string_view();
    }

private:
    std::vector<std::string_view> campi_;
};

// Field n of a semicolon record alone, without splitting the rest (the same
// rule as RecordFields); empty when the record has fewer fields.
std::string_view RecordField(std::string_view riga, std::size_t n);

// Characters `da` to `a` (1-based, inclusive) of a fixed-column record, cut
// where the line ends.
std::string_view Columns(std::string_view riga, std::size_t da, std::size_t a);
