#include "core/decimal.h"

#include <algorithm>
#include <cstdlib>

#include "core/text_helpers.h"

namespace {

// Magnitudes kept well inside __int128 (about 1.7e38), so that a sum of two
// never overflows.
constexpr __int128 kLimite = static_cast<__int128>(1'000'000'000'000'000'000LL) * 1'000'000'000'000'000'000LL;
constexpr int kScalaMassima = 24;

__int128 potenza(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

__int128 assoluto(__int128 x)
{
    return x < 0 ? -x : x;
}

}  // namespace

std::optional<Decimale> Decimale::DaParola(std::string_view p)
{
    std::size_t i = 0;
    bool negativo = false;
    if (i < p.size() && (p[i] == '+' || p[i] == '-'))
        negativo = p[i++] == '-';
    __int128 m = 0;
    int scala = 0;
    int cifre = 0;
    bool punto = false;
    for (; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '.' && !punto) {
            punto = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        ++cifre;
        if (m == 0 && c == '0' && !punto)
            continue;  // leading zeros
        if (m >= kLimite / 10)
            return std::nullopt;
        m = m * 10 + (c - '0');
        if (punto)
            ++scala;
    }
    if (cifre == 0)
        return std::nullopt;
    if (i < p.size() && (p[i] == 'e' || p[i] == 'E')) {
        ++i;
        bool esponenteNegativo = false;
        if (i < p.size() && (p[i] == '+' || p[i] == '-'))
            esponenteNegativo = p[i++] == '-';
        int esponente = 0;
        int cifreEsponente = 0;
        for (; i < p.size() && p[i] >= '0' && p[i] <= '9'; ++i, ++cifreEsponente)
            esponente = std::min(esponente * 10 + (p[i] - '0'), 1000);
        if (cifreEsponente == 0)
            return std::nullopt;
        scala += esponenteNegativo ? esponente : -esponente;
    }
    if (i != p.size())
        return std::nullopt;
    // Whole numbers carry their zeros in the mantissa.
    for (; scala < 0; ++scala) {
        if (m >= kLimite / 10)
            return std::nullopt;
        m *= 10;
    }
    Decimale d(negativo ? -m : m, scala);
    if (scala > kScalaMassima)
        d.Arrotonda(kScalaMassima);
    return d;
}

// Both at the larger scale; false when that cannot be held.
bool Decimale::Allinea(Decimale& a, Decimale& b)
{
    Decimale& minore = a.scala_ < b.scala_ ? a : b;
    const int differenza = std::abs(a.scala_ - b.scala_);
    const __int128 fattore = potenza(differenza);
    if (assoluto(minore.m_) >= kLimite / fattore)
        return false;
    minore.m_ *= fattore;
    minore.scala_ += differenza;
    return true;
}

Decimale Decimale::Invalido()
{
    Decimale e;
    e.valido_ = false;
    return e;
}

void Decimale::Arrotonda(int scala)
{
    if (scala_ <= scala)
        return;
    const __int128 divisore = potenza(scala_ - scala);
    __int128 q = m_ / divisore;
    const __int128 resto = assoluto(m_ % divisore);
    if (resto * 2 >= divisore)
        q += m_ < 0 ? -1 : 1;
    m_ = q;
    scala_ = scala;
}

Decimale operator+(const Decimale& a, const Decimale& b)
{
    if (!a.valido_ || !b.valido_)
        return Decimale::Invalido();
    Decimale x = a;
    Decimale y = b;
    // Digits of the finer one far below a cent go first while the two cannot be aligned.
    while (!Decimale::Allinea(x, y)) {
        Decimale& fine = x.scala_ > y.scala_ ? x : y;
        const int grossa = std::min(x.scala_, y.scala_);
        if (fine.scala_ - 4 < std::max(grossa, 8))
            return Decimale::Invalido();
        fine.Arrotonda(fine.scala_ - 4);
    }
    return Decimale(x.m_ + y.m_, x.scala_);
}

Decimale operator-(const Decimale& a, const Decimale& b)
{
    Decimale opposto = b;
    opposto.m_ = -opposto.m_;
    return a + opposto;
}

Decimale operator*(const Decimale& a, const Decimale& b)
{
    if (!a.valido_ || !b.valido_)
        return Decimale::Invalido();
    Decimale x = a;
    Decimale y = b;
    // Digits far below a cent go first while the product would not fit.
    for (int scala = kScalaMassima; scala >= 8; scala -= 4) {
        x.Arrotonda(scala);
        y.Arrotonda(scala);
        if (x.m_ == 0 || y.m_ == 0)
            return Decimale(0, 0);
        if (assoluto(x.m_) < kLimite / assoluto(y.m_))
            return Decimale(x.m_ * y.m_, x.scala_ + y.scala_);
    }
    return Decimale::Invalido();
}

Decimale Decimale::Centesimo() const
{
    Decimale d = *this;
    d.scala_ += 2;
    if (d.scala_ > kScalaMassima)
        d.Arrotonda(kScalaMassima);
    return d;
}

bool Decimale::operator==(const Decimale& b) const
{
    Decimale x = *this;
    Decimale y = b;
    return x.valido_ && y.valido_ && Allinea(x, y) && x.m_ == y.m_;
}

std::string Decimale::Testo() const
{
    if (!valido_)
        return "nan";
    std::string cifre;
    __int128 v = assoluto(m_);
    do {
        cifre.insert(cifre.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    if (static_cast<int>(cifre.size()) <= scala_)
        cifre.insert(0, static_cast<std::size_t>(scala_ + 1) - cifre.size(), '0');
    if (scala_ > 0)
        cifre.insert(cifre.size() - static_cast<std::size_t>(scala_), 1, '.');
    return (m_ < 0 ? "-" : "") + cifre;
}

std::string Decimale::Formatta(int larghezza, int decimali) const
{
    return FormattaDecimale(Testo(), larghezza, decimali);
}

double Decimale::Double() const
{
    return static_cast<double>(m_) / static_cast<double>(potenza(scala_));
}
