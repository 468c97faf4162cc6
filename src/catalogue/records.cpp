#include "catalogue/records.h"

#include <cstring>

namespace {

constexpr std::size_t kBlocco = 1 << 16;

}  // namespace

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
