// The list widget ListView1: its model, the two item appearances, painting,
// taps, and the set-up every list goes through.
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QListView>
#include <QMouseEvent>
#include <QPixmap>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "ui/screen/host_list_view.h"
#include "support/scratch_dir.h"
#include "support/window_fixture.h"

namespace {

// A fixed view size keeps row rectangles, and with them the pixel checks below, the same on every
// run.
constexpr int kViewWidth = 320;
constexpr int kViewHeight = 220;

QString articleText(int n)
{
    // Pads n to five digits in both places: n = 7 gives "PRIMO ARTICOLO 00007 (A00007)", and n =
    // 49999 gives the text checked for the last of fifty thousand rows.
    return QStringLiteral("PRIMO ARTICOLO %1 (A%1)").arg(n, 5, 10, QLatin1Char('0'));
}

std::vector<HostListItem> articles(int count)
{
    // Each item gets a text and a detail line but no picture; reserve spares regrowth when count
    // is fifty thousand.
    std::vector<HostListItem> v;
    v.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n)
        v.push_back({articleText(n), QStringLiteral("200,00      (Rec.%1)").arg(n), {}});
    return v;
}

// A picture file of one colour, in a folder removed when the test program ends.
QString solid(const QColor& c, QSize size = QSize(64, 64))
{
    // Static, so every call writes into the same folder and the files outlive the calls that made
    // them.
    static ScratchDir folder;
    QImage image(size, QImage::Format_RGB32);
    image.fill(c);
    // The name is the colour's hex digits and the width only: Qt::red at 64 wide gives
    // "ff0000-64.png", so a call with the same colour and width but another height rewrites that
    // file.
    const QString file = QString::fromStdString(
        folder.File(c.name().mid(1).toStdString() + "-" + std::to_string(size.width()) + ".png"));
    image.save(file);
    return file;
}

// A top-level host list, shown (offscreen) at the window's list size.
struct ShownList {
    // Created without a parent, so the view is a top-level window and the unique_ptr alone owns
    // it.
    std::unique_ptr<QListView> view = std::make_unique<QListView>();

    ShownList()
    {
        // model() and delegate() dereference what hostListModel and hostListDelegate return
        // without a check, so they rely on this installation.
        InstallHostList(view.get());
        view->resize(kViewWidth, kViewHeight);
        view->show();
    }
    HostListModel& model() { return *hostListModel(view.get()); }
    HostListDelegate& delegate() { return *hostListDelegate(view.get()); }
    // visualRect is in viewport coordinates, the same as the image paint() grabs, so these
    // rectangles index its pixels directly.
    QRect rowRect(int row) { return view->visualRect(model().index(row)); }
    QImage paint()
    {
        // Pending layout and paint events run first, so the grab shows the items just appended.
        QApplication::processEvents();
        return view->viewport()->grab().toImage();
    }
};

// Pixels inside `r` dark enough to be text.
int inkIn(const QImage& img, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(img.pixel(x, y)) < 110;
    return n;
}

int redIn(const QImage& img, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Only a strong pure red counts, so black text and white or grey pixels add nothing.
            n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return n;
}

TEST(HostListModel, AppendsClearsAndAnswersEachRole)
{
    HostListModel m;
    m.append({QStringLiteral("PRIMO ARTICOLO (001)"), QStringLiteral("200,00      (Rec.17)"), {}});
    m.appendItems({{QStringLiteral("SECONDO (002)"), {}, solid(Qt::red)}, {QStringLiteral("TERZO (003)"), {}, {}}});

    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.item(0).detail, QStringLiteral("200,00      (Rec.17)"));
    EXPECT_EQ(m.data(m.index(0), Qt::DisplayRole).toString(), QStringLiteral("PRIMO ARTICOLO (001)"));
    EXPECT_EQ(m.data(m.index(0), HostListModel::DetailRole).toString(), m.item(0).detail);
    EXPECT_FALSE(m.data(m.index(0), Qt::DecorationRole).isValid());
    EXPECT_EQ(m.data(m.index(1), Qt::DecorationRole).value<QPixmap>().size(), QSize(64, 64));
    EXPECT_EQ(m.item(2).text, QStringLiteral("TERZO (003)"));

    int resets = 0;
    // Connected before clear(), so exactly one modelReset is counted for it.
    QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
    m.clear();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(resets, 1);
}

TEST(HostListModel, FiftyThousandItemsArriveInOneInsertion)
{
    constexpr int kCount = 50000;
    HostListModel m;
    m.append({QStringLiteral("Ordine"), {}, {}});
    std::vector<std::pair<int, int>> inserted;
    QObject::connect(&m, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { inserted.emplace_back(first, last); });

    m.appendItems(articles(kCount));

    ASSERT_EQ(m.rowCount(), kCount + 1);
    // A single rowsInserted signal covers rows 1 to 50000, not one signal per item.
    EXPECT_EQ(inserted, (std::vector<std::pair<int, int>>{{1, kCount}}));
    EXPECT_EQ(m.item(kCount).text, articleText(kCount - 1));
    EXPECT_EQ(m.data(m.index(kCount), Qt::DisplayRole).toString(), QStringLiteral("PRIMO ARTICOLO 49999 (A49999)"));
}

// Articles with the given picture files, one per item.
std::vector<HostListItem> articlesWith(const std::vector<QString>& pictures)
{
    std::vector<HostListItem> v = articles(static_cast<int>(pictures.size()));
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i].picture = pictures[i];
    return v;
}

TEST(HostListModel, ThumbnailsAreReadFromTheFileAsItIs)
{
    ScratchDir dir;
    const QString corrupt = QString::fromStdString(dir.File("corrupt.png"));
    // A file named .png whose content cannot be read as a picture.
    WriteBytes(corrupt.toStdString(), "\x89PNG\r\n\x1a\nnot really");
    const QString text = QString::fromStdString(dir.File("text.png"));
    WriteBytes(text.toStdString(), "just some text");
    const QString later = QString::fromStdString(dir.File("later.png"));
    const QString replaced = QString::fromStdString(dir.File("replaced.png"));
    // replaced starts as a copy of the 64 by 64 blue picture, so row 4 first shows blue.
    QFile::copy(solid(Qt::blue), replaced);

    HostListModel m;
    // Rows in order: a 3000 by 1500 blue picture, the broken file, the text file, a path with no
    // file yet, the replaced copy, no picture, and a 5000 by 4000 green picture.
    m.appendItems(articlesWith({solid(Qt::blue, QSize(3000, 1500)), corrupt, text, later, replaced, {},
                                solid(Qt::green, QSize(5000, 4000))}));

    // A large picture is kept only at thumbnail size, in proportion.
    EXPECT_EQ(m.thumbnail(0).size(), QSize(HostListModel::kThumbnailSide, HostListModel::kThumbnailSide / 2));
    EXPECT_EQ(m.thumbnail(0).toImage().pixelColor(10, 10), QColor(Qt::blue));
    // Broken, missing, absent and too large: no picture, and no decoration for the view.
    for (int row : {1, 2, 3, 5, 6}) {
        EXPECT_TRUE(m.thumbnail(row).isNull()) << row;
        EXPECT_FALSE(m.data(m.index(row), Qt::DecorationRole).isValid()) << row;
    }
    EXPECT_EQ(m.thumbnail(4).toImage().pixelColor(5, 5), QColor(Qt::blue));

    // Files downloaded after the items were first drawn: the new pictures show.
    QFile::copy(solid(Qt::red), later);
    // QFile::copy does not overwrite an existing file, so the old copy is removed before the red
    // one takes its name.
    QFile::remove(replaced);
    QFile::copy(solid(Qt::red, QSize(64, 32)), replaced);
    // Rows 3 and 4 gave no picture and blue before; red now shows the model reads the file again
    // instead of keeping the first result.
    EXPECT_EQ(m.thumbnail(3).toImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(m.thumbnail(4).toImage().pixelColor(5, 5), QColor(Qt::red));
}

TEST(HostListDelegate, ItemHeightFollowsFontsAndDetailLine)
{
    HostListDelegate d;
    const auto heightWith = [&](bool detail) {
        d.setShowDetail(detail);
        // With a default option and an invalid index, the height depends only on the delegate's
        // fonts and its detail setting.
        return d.sizeHint(QStyleOptionViewItem(), QModelIndex()).height();
    };
    // The usual fonts fit the standard item height, with or without the detail line.
    EXPECT_EQ(heightWith(false), HostListDelegate::kMinItemHeight);
    EXPECT_EQ(heightWith(true), HostListDelegate::kMinItemHeight);

    QFont big = d.textFont();
    big.setPixelSize(30);
    d.setFonts(big, big);
    // With 30-pixel fonts, one line must fit without the detail line and two with it.
    const int lines = QFontMetrics(big).height();
    const int plain = heightWith(false);
    const int withDetail = heightWith(true);
    EXPECT_GE(plain, lines);
    EXPECT_GE(withDetail, 2 * lines);
    EXPECT_GT(withDetail, plain);
}

TEST(HostListView, TheViewTakesTheHeightOfTheAppearanceChosenLast)
{
    ShownList l;
    QFont big = l.delegate().textFont();
    big.setPixelSize(30);
    l.delegate().setFonts(big, big);
    for (bool detail : {true, false, true}) {
        // Fonts are set once; the loop returns to the detail appearance after the plain one, so a
        // row height kept from an earlier pass would fail here.
        InizializzaListView1(l.view.get(), false, detail, false);
        l.model().appendItems(articles(3));
        QApplication::processEvents();
        EXPECT_EQ(l.rowRect(1).height(), l.delegate().itemHeight()) << "detail " << detail;
        EXPECT_EQ(l.rowRect(1).width(), l.view->viewport()->width()) << "detail " << detail;
    }
}

// One painting case: the item's text and detail, whether the detail line is shown, and whether
// dark pixels are expected in row 0.
struct InkCase {
    const char* name;
    const char* text;
    const char* detail;
    bool showDetail;
    bool inkExpected;
};

class HostListInk : public ::testing::TestWithParam<InkCase> {};

TEST_P(HostListInk, DrawsTheTextAndTheDetailLineOnlyWhenShown)
{
    const InkCase& c = GetParam();
    ShownList l;
    InizializzaListView1(l.view.get(), false, c.showDetail, true);
    l.model().append({QString::fromLatin1(c.text), QString::fromLatin1(c.detail), {}});
    // A second, all-empty item must paint no dark pixel at all.
    l.model().append({{}, {}, {}});

    const QImage img = l.paint();
    const QRect row0 = l.rowRect(0);
    // The threshold of 20 asks for more than a few stray dark pixels before text counts as drawn.
    EXPECT_EQ(inkIn(img, row0) > 20, c.inkExpected) << inkIn(img, row0);
    EXPECT_EQ(inkIn(img, l.rowRect(1)), 0);
}

// DetailNotShown has an empty text and a hidden detail, so its row must stay blank; the last
// lambda names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    HostListPaint, HostListInk,
    ::testing::Values(InkCase{"TextOnly", "PRIMO ARTICOLO (001)", "", false, true},
                      InkCase{"TextAndDetail", "PRIMO ARTICOLO (001)", "200,00      (Rec.17)", true, true},
                      InkCase{"DetailShown", "", "200,00      (Rec.17)", true, true},
                      InkCase{"DetailNotShown", "", "200,00      (Rec.17)", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostListView, PicturesSitInASquareOnTheLeftAndTheTextBesideThem)
{
    ShownList l;
    InizializzaListView1(l.view.get(), false, true, true);
    // Only the middle row has a picture, so row 0 shows how an item without one is laid out.
    l.model().appendItems(articlesWith({{}, solid(Qt::red), {}}));

    const QImage img = l.paint();
    const QRect r1 = l.rowRect(1);
    // The picture square is as wide as the row is high, at the row's left edge; the text side is
    // the rest of the row.
    const QRect square(r1.left(), r1.top(), r1.height(), r1.height());
    const QRect textSide(square.right() + 1, r1.top(), r1.width() - square.width(), r1.height());
    EXPECT_GT(redIn(img, square), square.width() * square.height() / 2);
    EXPECT_EQ(redIn(img, textSide), 0);
    EXPECT_GT(inkIn(img, textSide), 20);
    const QRect r0 = l.rowRect(0);
    EXPECT_EQ(redIn(img, r0), 0);
    // Without a picture the column stays empty, so texts line up under each other.
    EXPECT_EQ(inkIn(img, QRect(r0.left(), r0.top(), r0.height(), r0.height())), 0);
}

TEST(HostListView, ATapOnAnItemReportsItsRow)
{
    ShownList l;
    l.model().appendItems(articles(50000));
    QApplication::processEvents();
    std::vector<int> tapped;
    QObject::connect(l.view.get(), &QListView::clicked, [&](const QModelIndex& i) { tapped.push_back(i.row()); });

    const std::vector<int> rows = {0, 3, 25000, 49999};
    for (int row : rows) {
        // scrollTo brings the row into the viewport first, since an off-screen row's rectangle
        // would lie outside it.
        l.view->scrollTo(l.model().index(row));
        QApplication::processEvents();
        const QPointF at = l.rowRect(row).center();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Press with the left button held, then release with none, as a real tap sends them;
            // the local point is the row's centre and the global one is mapped from it.
            QMouseEvent e(t, at, l.view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(l.view->viewport(), &e);
        }
    }
    // clicked fires once per tap, so the rows come back in tap order.
    EXPECT_EQ(tapped, rows);
}

// The fields follow InizializzaListView1's last three arguments, in order.
struct SetupCase {
    const char* name;
    bool visualizzaEditCerca;
    bool mettiDettaglio;
    bool flagArkArticoli;
};

class HostListSetup : public ::testing::TestWithParam<SetupCase> {};

TEST_P(HostListSetup, EmptiesTheListAndChoosesTheAppearance)
{
    const SetupCase& c = GetParam();
    ShownList l;
    l.view->hide();
    // The first set-up uses the opposite detail and article settings, so each expectation below
    // must come from the second call.
    InizializzaListView1(l.view.get(), false, !c.mettiDettaglio, !c.flagArkArticoli);
    l.model().appendItems(articles(200));
    // A current item at row 150 and a scroll to the bottom leave state that the second set-up must
    // clear.
    l.view->setCurrentIndex(l.model().index(150));
    l.view->scrollToBottom();
    QApplication::processEvents();

    InizializzaListView1(l.view.get(), c.visualizzaEditCerca, c.mettiDettaglio, c.flagArkArticoli);

    EXPECT_EQ(l.model().rowCount(), 0);
    EXPECT_FALSE(l.view->currentIndex().isValid());
    EXPECT_EQ(l.delegate().showsDetail(), c.mettiDettaglio);
    EXPECT_EQ(l.model().isArticleList(), c.flagArkArticoli);
    // The view was hidden above, so it becomes visible only when visualizzaEditCerca is true.
    EXPECT_EQ(l.view->isVisible(), c.visualizzaEditCerca);
    // The next list opens at its first item.
    l.model().appendItems(articles(200));
    l.view->show();
    QApplication::processEvents();
    // The point (4, 4) lies near the viewport's top-left corner, so row 0 there means the list
    // starts at its top.
    EXPECT_EQ(l.view->indexAt(QPoint(4, 4)).row(), 0);
}

INSTANTIATE_TEST_SUITE_P(HostListKinds, HostListSetup,
                         ::testing::Values(SetupCase{"Articles", false, true, true},
                                           SetupCase{"Customers", false, true, false},
                                           SetupCase{"TableCodes", false, false, false},
                                           SetupCase{"ArticleSearch", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostListView, TheWindowsListView1IsAHostList)
{
    TestWindow f;
    QListView* v = f.w().ListView1;
    EXPECT_EQ(v->objectName(), QStringLiteral("ListView1"));
    ASSERT_NE(hostListModel(v), nullptr);
    ASSERT_NE(hostListDelegate(v), nullptr);
    // Uniform item sizes let the view take one item's height for every row.
    EXPECT_TRUE(v->uniformItemSizes());
}

}  // namespace
