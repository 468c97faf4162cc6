#pragma once
// Reading the catalogue's text files: lines of bytes, semicolon records and
// fixed-column records. A file that cannot be opened reads as empty.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The lines of a file, one at a time, with CR LF or LF alone as line end; a
// last line without an end counts. Bytes are kept as they are (NUL included).
class LettoreRighe {
public:
    explicit LettoreRighe(const std::string& percorso);
    ~LettoreRighe();
    LettoreRighe(const LettoreRighe&) = delete;
    LettoreRighe& operator=(const LettoreRighe&) = delete;

    bool Aperto() const { return file_ != nullptr; }
    // The next line without its end; false at the end of the file.
    bool Prossima(std::string& riga);

private:
    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::size_t inizio_ = 0;
    std::size_t fine_ = 0;
    bool finito_ = false;
};

// Every line of a file, in order (none when it cannot be opened).
std::vector<std::string> RigheDelFile(const std::string& percorso);

// A whole file in blocks of whole lines, in order: each block ends with a
// line's '\n' (the file's last line may have none). The file is mapped a
// window at a time rather than copied, so that a scan of a large catalogue
// file costs little more than looking at its bytes, and its pages do not
// stay in the program's memory. A file that cannot be opened has no blocks.
void BlocchiDiRighe(const std::string& percorso, const std::function<void(std::string_view)>& blocco);

// The fields of a semicolon record: each ";" closes one field, numbered from
// 1; text after the last ";" is no field. The views point into `riga`.
class CampiRecord {
public:
    CampiRecord() = default;
    explicit CampiRecord(std::string_view riga) { Leggi(riga); }

    void Leggi(std::string_view riga);
    std::size_t Numero() const { return campi_.size(); }
    // Field n (1-based) as written; empty when the record has fewer fields.
    std::string_view operator[](std::size_t n) const
    {
        return n >= 1 && n <= campi_.size() ? campi_[n - 1] : std::string_view();
    }

private:
    std::vector<std::string_view> campi_;
};

// Field n of a semicolon record alone, without splitting the rest (the same
// rule as CampiRecord); empty when the record has fewer fields.
std::string_view CampoRecord(std::string_view riga, std::size_t n);

// Characters `da` to `a` (1-based, inclusive) of a fixed-column record, cut
// where the line ends.
std::string_view Colonne(std::string_view riga, std::size_t da, std::size_t a);
