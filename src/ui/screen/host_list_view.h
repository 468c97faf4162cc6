#pragma once
// The list widget ListView1: a model of items (text, detail line, picture)
// that takes tens of thousands of rows in one go, and a delegate that draws
// them at one fixed height so the view never measures item by item.
#include <QAbstractListModel>
#include <QFont>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

#include "ui/app/widget_kinds.h"

class QListView;

struct HostListItem {
    QString text;
    QString detail;
    QString picture;   // the local picture file; empty for none
};

class HostListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using Item = HostListItem;
    // The detail line, beside Qt's display (text) and decoration (picture) roles.
    static constexpr int DetailRole = kDetailRole;

    explicit HostListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void append(Item item);
    // Changes one item in place (a colour's quantity).
    void setItem(int row, Item item);
    // One insertion for the whole batch: the view relayouts once.
    void appendItems(std::vector<Item> items);
    void clear();
    // The item's picture file has changed (a copy arrived): it is drawn again.
    void pictureChanged(int row);
    int size() const { return static_cast<int>(items_.size()); }
    const Item& item(int row) const { return items_.at(static_cast<std::size_t>(row)); }
    // The picture an item shows, as a thumbnail no larger than kThumbnailSide,
    // read from its file when first asked for and again once the file changes;
    // null when the item has none or its file cannot be read.
    QPixmap thumbnail(int row) const;
    static constexpr int kThumbnailSide = 128;
    // Larger pictures get no thumbnail: reading one would stall the scrolling.
    static constexpr qint64 kThumbnailMaxPixels = 16'000'000;

    // Items without a picture file of their own get the one `resolver` names,
    // asked only when the item is drawn (a list of thousands of articles
    // names its pictures by the codes of the rows on screen). None: no picture.
    void setPictureResolver(std::function<QString(int row, const Item&)> resolver) { resolver_ = std::move(resolver); }

    // The list on screen lists articles: a choice takes its key from the detail line.
    void setArticleList(bool on) { articleList_ = on; }
    bool isArticleList() const { return articleList_; }

    // What the list says in its place while it has no item (a search that
    // found nothing); it goes with the next clear.
    void setEmptyNotice(const QString& text);
    const QString& emptyNotice() const { return emptyNotice_; }

signals:
    void emptyNoticeChanged();

private:
    std::vector<Item> items_;
    QString emptyNotice_;
    std::function<QString(int row, const Item&)> resolver_;
    bool articleList_ = false;
    // Files found unreadable (as they were then), so that a broken picture is
    // not read again at every paint.
    mutable QSet<QString> unreadable_;
};

class HostListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Items are never shorter than this, whatever the fonts.
    static constexpr int kMinItemHeight = 44;

    explicit HostListDelegate(QObject* parent = nullptr);

    // "ImageListItemBottomDetail" when on (picture, text, detail line under it),
    // "ListItem" when off (text, and the picture when an item has one).
    void setShowDetail(bool on) { showDetail_ = on; }
    bool showsDetail() const { return showDetail_; }
    void setFonts(const QFont& text, const QFont& detail);
    const QFont& textFont() const { return textFont_; }
    const QFont& detailFont() const { return detailFont_; }
    // The one height of every item, from the fonts and whether the detail line shows.
    int itemHeight() const;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QFont textFont_;
    QFont detailFont_;
    bool showDetail_ = false;
};

// Gives `view` a HostListModel and a HostListDelegate (both owned by the view),
// uniform item heights and no editing, and a line at its top that shows the
// model's empty notice while there is no item. A tap on an item is
// QListView::clicked.
void InstallHostList(QListView* view);
// The model and delegate InstallHostList gave `view`; null for any other view.
HostListModel* hostListModel(const QListView* view);
HostListDelegate* hostListDelegate(const QListView* view);

// Prepares ListView1 for a new list: removes all items, chooses the item
// appearance (detail line or not), remembers whether it lists articles and
// forgets the last tapped item. With the search line the empty list shows at
// once; otherwise the caller shows it after adding the items. Placing the list
// and the search line (LabelCerca, EditCerca, PanelCercaCliente) depends on the
// window's other widgets: the caller does that.
void InizializzaListView1(QListView* view, bool visualizzaEditCerca, bool mettiDettaglio, bool flagArkArticoli);
