#include "ui/screen/host_list_view.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPixmapCache>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "ui/app/widget_kinds.h"

namespace {

constexpr int kPadding = 4;     // around the picture and the text block
constexpr int kLineGap = 2;     // between the text and the detail line

QFont sizedFont(int pixelSize, bool bold)
{
    QFont f = QApplication::font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The picture fitted into `box`, keeping its proportions, centred.
QRect fitted(const QSize& picture, const QRect& box)
{
    const QSize s = picture.scaled(box.size(), Qt::KeepAspectRatio);
    return QRect(box.left() + (box.width() - s.width()) / 2, box.top() + (box.height() - s.height()) / 2,
                 s.width(), s.height());
}

// A picture file as it is now: a file rewritten (a newer picture downloaded)
// gets a new key, so no thumbnail of its old content is shown.
QString thumbnailKey(const QString& file)
{
    const QFileInfo f(file);
    if (!f.exists())
        return {};
    return QStringLiteral("thumbnail:%1:%2:%3")
        .arg(f.lastModified().toMSecsSinceEpoch())
        .arg(f.size())
        .arg(file);
}

}  // namespace

int HostListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : size();
}

QVariant HostListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= size())
        return {};
    const Item& it = item(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return it.text;
    case DetailRole:
        return it.detail;
    case Qt::DecorationRole: {
        const QPixmap p = thumbnail(index.row());
        return p.isNull() ? QVariant() : QVariant(p);
    }
    default:
        return {};
    }
}

void HostListModel::append(Item item)
{
    beginInsertRows(QModelIndex(), size(), size());
    items_.push_back(std::move(item));
    endInsertRows();
}

void HostListModel::appendItems(std::vector<Item> items)
{
    if (items.empty())
        return;
    beginInsertRows(QModelIndex(), size(), size() + static_cast<int>(items.size()) - 1);
    items_.insert(items_.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    endInsertRows();
}

void HostListModel::setItem(int row, Item item)
{
    items_.at(static_cast<std::size_t>(row)) = std::move(item);
    const QModelIndex i = index(row);
    emit dataChanged(i, i);
}

void HostListModel::pictureChanged(int row)
{
    const QModelIndex i = index(row);
    emit dataChanged(i, i, {Qt::DecorationRole});
}

void HostListModel::clear()
{
    beginResetModel();
    items_.clear();
    unreadable_.clear();
    emptyNotice_.clear();
    endResetModel();
    emit emptyNoticeChanged();
}

void HostListModel::setEmptyNotice(const QString& text)
{
    emptyNotice_ = text;
    emit emptyNoticeChanged();
}

// Thumbnails are read only for the items drawn, and kept in the shared
// pixmap cache: a list of thousands of pictures costs what the screen shows.
QPixmap HostListModel::thumbnail(int row) const
{
    const QString file = item(row).picture.isEmpty() && resolver_ ? resolver_(row, item(row)) : item(row).picture;
    if (file.isEmpty())
        return {};
    const QString key = thumbnailKey(file);
    if (key.isEmpty() || unreadable_.contains(key))
        return {};
    QPixmap p;
    if (QPixmapCache::find(key, &p))
        return p;
    const QImage image = ReadPictureFile(file, kThumbnailSide, kThumbnailMaxPixels);
    if (image.isNull()) {
        unreadable_.insert(key);
        return {};
    }
    p = QPixmap::fromImage(image);
    QPixmapCache::insert(key, p);
    return p;
}

HostListDelegate::HostListDelegate(QObject* parent)
    : QStyledItemDelegate(parent), textFont_(sizedFont(12, true)), detailFont_(sizedFont(11, false))
{
}

void HostListDelegate::setFonts(const QFont& text, const QFont& detail)
{
    textFont_ = text;
    detailFont_ = detail;
}

int HostListDelegate::itemHeight() const
{
    int h = 2 * kPadding + QFontMetrics(textFont_).height();
    if (showDetail_)
        h += kLineGap + QFontMetrics(detailFont_).height();
    return std::max(kMinItemHeight, h);
}

QSize HostListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Width 0: in a top-to-bottom list every item takes the view's width.
    return QSize(0, itemHeight());
}

void HostListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The style draws the background and the selection only: the text is ours.
    opt.text.clear();
    opt.icon = QIcon();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    painter->save();
    const QRect r = option.rect;
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    int x = r.left() + kPadding;
    // The detail appearance keeps a picture column even for items without one, so texts line up.
    if (showDetail_ || !picture.isNull()) {
        const QRect box(r.left(), r.top(), r.height(), r.height());
        if (!picture.isNull()) {
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(fitted(picture.size(), box.adjusted(2, 2, -2, -2)), picture);
        }
        x = box.right() + 1 + kPadding;
    }
    const int width = std::max(0, r.right() - kPadding - x);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(opt.palette.color(QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text));

    const QFontMetrics fmText(textFont_);
    const QString text = fmText.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width);
    painter->setFont(textFont_);
    if (!showDetail_) {
        painter->drawText(QRect(x, r.top(), width, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    } else {
        const QFontMetrics fmDetail(detailFont_);
        const int block = fmText.height() + kLineGap + fmDetail.height();
        const int top = r.top() + (r.height() - block) / 2;
        painter->drawText(QRect(x, top, width, fmText.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->setFont(detailFont_);
        const QString detail =
            fmDetail.elidedText(index.data(HostListModel::DetailRole).toString(), Qt::ElideRight, width);
        painter->drawText(QRect(x, top + fmText.height() + kLineGap, width, fmDetail.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, detail);
    }
    painter->restore();
}

void InstallHostList(QListView* view)
{
    view->setModel(new HostListModel(view));
    view->setItemDelegate(new HostListDelegate(view));
    // One height for every item: the view lays out 50,000 rows without asking each one.
    view->setUniformItemSizes(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    auto* notice = new QLabel(view->viewport());
    notice->setObjectName(QStringLiteral("EmptyListNotice"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    notice->hide();
    auto* layout = new QVBoxLayout(view->viewport());
    layout->addWidget(notice, 0, Qt::AlignTop);
    HostListModel* model = hostListModel(view);
    const auto update = [notice, model] {
        notice->setText(model->emptyNotice());
        notice->setVisible(model->size() == 0 && !model->emptyNotice().isEmpty());
    };
    QObject::connect(model, &HostListModel::emptyNoticeChanged, notice, update);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, notice, update);
}

HostListModel* hostListModel(const QListView* view)
{
    return qobject_cast<HostListModel*>(view->model());
}

HostListDelegate* hostListDelegate(const QListView* view)
{
    return qobject_cast<HostListDelegate*>(view->itemDelegate());
}

void InizializzaListView1(QListView* view, bool visualizzaEditCerca, bool mettiDettaglio, bool flagArkArticoli)
{
    hostListDelegate(view)->setShowDetail(mettiDettaglio);
    HostListModel* model = hostListModel(view);
    // A reset also drops the view's cached item height and its current (last tapped) item.
    model->clear();
    model->setPictureResolver({});
    // A new list starts at its first item, wherever the last one was left.
    view->scrollToTop();
    model->setArticleList(flagArkArticoli);
    if (visualizzaEditCerca)
        view->show();
}
