#pragma once
// Exact decimal numbers for money: prices, discounts and quantities as the
// catalogue writes them, and the sums and products made of them, with no
// binary rounding on the way. A value is mantissa / 10^scale.
#include <optional>
#include <string>
#include <string_view>

class Decimal {
public:
    Decimal() = default;
    static Decimal Integer(long long n) { return Decimal(n, 0); }

    // A word in decimal notation (sign, digits with an optional point, an
    // optional exponent); none when it is no number or cannot be held:
    // beyond about 36 significant digits, or a digit other than 0 below the
    // 24th decimal (so 1e-152 is none, not a value rounded to 0).
    static std::optional<Decimal> FromWord(std::string_view parola);

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    // Digits far below a cent may be rounded away so that the product fits.
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal Cent() const;  // this / 100
    bool operator==(const Decimal& b) const;
    bool Zero() const { return m_ == 0; }
    bool Positive() const { return m_ > 0; }
    bool Negative() const { return m_ < 0; }
    bool IsValid() const { return valido_; }

    // Fixed notation with every digit ("-81.225").
    std::string ToText() const;
    // Rounded half away from zero, '.' as separator, right-aligned to `larghezza`.
    std::string Format(int larghezza, int decimali) const;
    double Double() const;

private:
    Decimal(__int128 m, int scala) : m_(m), scala_(scala) {}
    static Decimal InvalidWord();
    static bool Align(Decimal& a, Decimal& b);
    void Round(int scala);

    __int128 m_ = 0;
    int scala_ = 0;
    bool valido_ = true;  // false once a result could not be held
};
