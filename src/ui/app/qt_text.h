#pragma once
// Conversions between the window's texts and the core's strings.
#include <QString>
#include <string>

inline QString QS(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

inline std::string SS(const QString& testo)
{
    return testo.toStdString();
}

inline QString QS16(const std::u16string& testo)
{
    return QString::fromStdU16String(testo);
}
