#pragma once
// Conversions between the window's texts and the core's strings.
#include <QString>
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

// Host text (single-byte Windows-1252) shown in the window, and the window's
// text sent to the host.
inline QString DaHost(const std::string& byte)
{
    return QS16(DaCp1252(byte));
}

inline std::string PerHost(const QString& testo)
{
    return ACp1252(testo.toStdU16String());
}
