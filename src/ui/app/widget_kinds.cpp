/*
 * Implements picture loading and the two custom widgets. ReadPictureFile checks a picture's size
 * before decoding and scales down large pictures. PictureBox paints either a built-in SVG, through
 * renderers shared per resource, or a pixmap fitted and centred in its box, optionally over white.
 * ClickableLabel and PictureBox emit clicked when a press is released inside their bounds.
 */
#include "ui/app/widget_kinds.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <map>
#include <memory>

namespace {

// Each built-in picture is parsed once and shared by every box showing it.
QSvgRenderer& builtinRenderer(const QString& resource)
{
    // Keyed by resource path; an entry is created on first request and reused afterwards, for the
    // life of the program.
    static std::map<QString, std::unique_ptr<QSvgRenderer>> renderers;
    std::unique_ptr<QSvgRenderer>& r = renderers[resource];
    if (!r)
        r = std::make_unique<QSvgRenderer>(resource);
    return *r;
}

}  // namespace

QImage ReadPictureFile(const QString& path, int maxSide, qint64 maxPixels)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Pictures come from outside: refuse absurd sizes instead of exhausting memory.
    const QSize size = reader.size();
    // The size comes from the file header, before any pixel is decoded. With kMaxPixels, 8000 x
    // 8000 = 64,000,000 passes and 8001 x 8000 is refused. The product is taken in 64 bits, so it
    // cannot overflow.
    if (!size.isValid() || qint64(size.width()) * size.height() > maxPixels)
        return {};
    // A large picture is kept only at the size it can be shown at.
    if (size.width() > maxSide || size.height() > maxSide)
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    QImage image;
    // Decodes at any scaled size set above: for example, 4000 x 3000 with maxSide 2048 is read as
    // 2048 x 1536. A failed read gives a null image.
    if (!reader.read(&image))
        return {};
    return image;
}

void ClickableLabel::mousePressEvent(QMouseEvent* e)
{
    // Accepting the press is what makes Qt deliver the matching release to this label rather than
    // to its parent.
    if (clickable_)
        e->accept();
    else
        QLabel::mousePressEvent(e);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (!clickable_) {
        QLabel::mouseReleaseEvent(e);
        return;
    }
    e->accept();
    // A release outside the label, after the pointer was dragged off it, emits nothing.
    if (rect().contains(e->position().toPoint()))
        emit clicked();
}

void PictureBox::setBuiltin(const QString& resource)
{
    builtin_ = resource;
    update();
}

void PictureBox::setPicture(const QPixmap& p)
{
    picture_ = p;
    // Clearing builtin_ matters, because paintEvent draws the built-in picture in preference to
    // picture_.
    builtin_.clear();
    white_ = false;
    update();
}

bool PictureBox::loadFile(const QString& path)
{
    return showImage(readFile(path));
}

QImage PictureBox::readFile(const QString& path, int maxSide)
{
    const QImage image = ReadPictureFile(path, maxSide, kMaxPixels);
    if (image.isNull())
        return image;
    // Images with transparency keep it as premultiplied ARGB; all others become RGB32.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

bool PictureBox::showImage(QImage image)
{
    if (image.isNull())
        return false;
    setPicture(QPixmap::fromImage(std::move(image)));
    return true;
}

void PictureBox::clearToWhite()
{
    picture_ = QPixmap();
    builtin_.clear();
    white_ = true;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The white fill goes under whatever is painted next; setPicture clears white_.
    if (white_)
        p.fillRect(rect(), Qt::white);
    if (!builtin_.isEmpty()) {
        QSvgRenderer& svg = builtinRenderer(builtin_);
        // For example, an SVG with default size 100 x 50 in a 153 x 198 box scales to 153 x 76 and
        // is drawn 61 pixels from the top.
        const QSize fitted = svg.defaultSize().scaled(size(), Qt::KeepAspectRatio);
        svg.render(&p, QRectF(QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0), fitted));
        return;
    }
    if (picture_.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.drawPixmap(target, picture_);
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    // The press is always accepted, so the release comes back here.
    e->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (rect().contains(e->position().toPoint()))
        emit clicked();
}
