#pragma once
// The bytes of a small PNG picture of one colour, for picture files in tests.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <string>

inline std::string Png(const QColor& colore, QSize size = QSize(40, 40))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colore);
    QByteArray byte;
    QBuffer buffer(&byte);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return byte.toStdString();
}
