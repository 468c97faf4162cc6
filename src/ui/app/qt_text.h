#pragma once
// Conversions between the window's texts and the core's strings.
#include <QString>
#include <algorithm>
#include <string_view>
#include <string>

#include "core/text_helpers.h"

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

inline std::u16string SS16(const QString& testo)
{
    return testo.toStdU16String();
}

// Host text (single-byte Windows-1252) shown in the window, and the window's
// text sent to the host.
inline QString DaHost(std::string_view byte)
{
    // Outside 0x80-0x9F Windows-1252 is Latin-1, which Qt converts at once.
    const bool latino = std::none_of(byte.begin(), byte.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x80 && b < 0xA0;
    });
    if (latino)
        return QString::fromLatin1(byte.data(), static_cast<qsizetype>(byte.size()));
    return QS16(DaCp1252(byte));
}

inline std::string PerHost(const QString& testo)
{
    return ACp1252(testo.toStdU16String());
}
