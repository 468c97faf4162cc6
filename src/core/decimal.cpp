#include "core/decimal.h"

#include <algorithm>
#include <cstdlib>

#include "core/text_helpers.h"

namespace {

// Magnitudes kept well inside __int128 (about 1.7e38), so that a sum of two
// never overflows.
constexpr __int128 kLimite = static_cast<__int128>(1'000'000'000'000'000'000LL) * 1'000'000'000'000'000'000LL;
constexpr int kScalaMassima = 24;
// Far beyond any exponent a held value can have, and far from overflowing.
constexpr long long kEsponenteMassimo = 1'000'000'000'000LL;

// 10^n, at most 10^38 (the largest power held): every magnitude is far
// below it, so dividing by it gives 0 as dividing by any larger power would.
__int128 power(int n)
{
    __int128 p = 1;
    for (n = std::min(n, 38); n > 0; --n)
        p *= 10;
    return p;
}

__int128 absoluteValue(__int128 x)
{
    return x < 0 ? -x : x;
}

}  // namespace

std::optional<Decimal> Decimal::FromWord(std::string_view p)
{
    std::size_t i = 0;
    bool negativo = false;
    if (i < p.size() && (p[i] == '+' || p[i] == '-'))
        negativo = p[i++] == '-';
    // The value is m * 10^esponente. Zeros after the last other digit wait in
    // `zeri`, so that any number of them costs nothing unless a digit follows.
    __int128 m = 0;
    long long esponente = 0;
    long long zeri = 0;
    bool cifra = false;
    bool punto = false;
    for (; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '.' && !punto) {
            punto = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        cifra = true;
        if (punto)
            --esponente;
        if (c == '0') {
            zeri += m != 0 ? 1 : 0;
            continue;
        }
        for (long long z = 0; z <= zeri; ++z) {
            if (m >= kLimite / 10)
                return std::nullopt;
            m *= 10;
        }
        m += c - '0';
        zeri = 0;
    }
    if (!cifra)
        return std::nullopt;
    if (i < p.size() && (p[i] == 'e' || p[i] == 'E')) {
        ++i;
        bool esponenteNegativo = false;
        if (i < p.size() && (p[i] == '+' || p[i] == '-'))
            esponenteNegativo = p[i++] == '-';
        long long scritto = 0;
        int cifreEsponente = 0;
        for (; i < p.size() && p[i] >= '0' && p[i] <= '9'; ++i, ++cifreEsponente)
            scritto = std::min(scritto * 10 + (p[i] - '0'), kEsponenteMassimo);
        if (cifreEsponente == 0)
            return std::nullopt;
        esponente += esponenteNegativo ? -scritto : scritto;
    }
    if (i != p.size())
        return std::nullopt;
    if (m == 0)
        return Decimal(0, 0);
    // The zeros written stay where they fit ("12.50"); whole numbers carry
    // theirs in the mantissa.
    for (; zeri > 0 && m < kLimite / 10; --zeri)
        m *= 10;
    esponente += zeri;
    for (; esponente > 0; --esponente) {
        if (m >= kLimite / 10)
            return std::nullopt;
        m *= 10;
    }
    for (; esponente < -kScalaMassima && m % 10 == 0; ++esponente)
        m /= 10;
    // A digit below what a value keeps would be lost: no number held, as a
    // tiny exponent like 1e-152 is.
    if (esponente < -kScalaMassima)
        return std::nullopt;
    return Decimal(negativo ? -m : m, static_cast<int>(-esponente));
}

// Both at the larger scale; false when that cannot be held.
bool Decimal::Align(Decimal& a, Decimal& b)
{
    Decimal& minore = a.scala_ < b.scala_ ? a : b;
    const int differenza = std::abs(a.scala_ - b.scala_);
    const __int128 fattore = power(differenza);
    if (absoluteValue(minore.m_) >= kLimite / fattore)
        return false;
    minore.m_ *= fattore;
    minore.scala_ += differenza;
    return true;
}

Decimal Decimal::InvalidWord()
{
    Decimal e;
    e.valido_ = false;
    return e;
}

void Decimal::Round(int scala)
{
    if (scala_ <= scala)
        return;
    const __int128 divisore = power(scala_ - scala);
    __int128 q = m_ / divisore;
    const __int128 resto = absoluteValue(m_ % divisore);
    if (resto * 2 >= divisore)
        q += m_ < 0 ? -1 : 1;
    m_ = q;
    scala_ = scala;
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    if (!a.valido_ || !b.valido_)
        return Decimal::InvalidWord();
    Decimal x = a;
    Decimal y = b;
    // Digits of the finer one far below a cent go first while the two cannot be aligned.
    while (!Decimal::Align(x, y)) {
        Decimal& fine = x.scala_ > y.scala_ ? x : y;
        const int grossa = std::min(x.scala_, y.scala_);
        if (fine.scala_ - 4 < std::max(grossa, 8))
            return Decimal::InvalidWord();
        fine.Round(fine.scala_ - 4);
    }
    return Decimal(x.m_ + y.m_, x.scala_);
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    Decimal opposto = b;
    opposto.m_ = -opposto.m_;
    return a + opposto;
}

Decimal operator*(const Decimal& a, const Decimal& b)
{
    if (!a.valido_ || !b.valido_)
        return Decimal::InvalidWord();
    Decimal x = a;
    Decimal y = b;
    // Digits far below a cent go first while the product would not fit.
    for (int scala = kScalaMassima; scala >= 8; scala -= 4) {
        x.Round(scala);
        y.Round(scala);
        if (x.m_ == 0 || y.m_ == 0)
            return Decimal(0, 0);
        if (absoluteValue(x.m_) < kLimite / absoluteValue(y.m_))
            return Decimal(x.m_ * y.m_, x.scala_ + y.scala_);
    }
    return Decimal::InvalidWord();
}

Decimal Decimal::Cent() const
{
    Decimal d = *this;
    d.scala_ += 2;
    if (d.scala_ > kScalaMassima)
        d.Round(kScalaMassima);
    return d;
}

bool Decimal::operator==(const Decimal& b) const
{
    Decimal x = *this;
    Decimal y = b;
    return x.valido_ && y.valido_ && Align(x, y) && x.m_ == y.m_;
}

std::string Decimal::ToText() const
{
    if (!valido_)
        return "nan";
    std::string cifre;
    __int128 v = absoluteValue(m_);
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

std::string Decimal::Format(int larghezza, int decimali) const
{
    return FormatDecimal(ToText(), larghezza, decimali);
}

double Decimal::Double() const
{
    double v = static_cast<double>(m_);
    for (int s = scala_; s > 0; s -= 38)
        v /= static_cast<double>(power(s));
    return v;
}
