/*
 * Drives ScriptDriver, which runs a line-based script of commands against the named widgets of a
 * window, over a small window holding one widget of each kind it acts on. A run loads the text (or
 * a file), then spins an event loop until the driver calls its finish callback with 0 or 1.
 * Failures arrive through the error sink as "line N: …". Before the loop quits, the fixture
 * records any message box still open, then closes every box and ends any inner wait loop so that
 * nested loops unwind. Optional hooks (layer source, prepare) are set on the driver before it
 * plays.
 */
#include "ui/app/script_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Far beyond any script here: a driver that hangs fails the test instead of blocking it.
constexpr int kSafetyMs = 60000;

// Result of one run. code stays -1 unless finish is called, and finishCalls counts the calls so
// that a second finish is caught.
struct Outcome {
    int code = -1;
    int finishCalls = 0;
    QStringList errors;
    bool timedOut = false;
    // The message box still open when the script finished, as the user saw it.
    QString openBoxText;
    QImage openBoxPicture;
    QPoint openBoxPos;  // relative to the window
};

// done(Cancel) makes each visible box's exec return. Without this, a box left open by the script
// would keep its nested event loop running, and the outer loop could not return.
void closeMessageBoxes()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
            box->done(QMessageBox::Cancel);
    }
}

// Brings a grabbed image and a loaded PNG to one pixel format, so the comparison below looks at
// pixels and not at how they are stored.
QImage rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// A small window with one widget of each kind the driver acts on.
class ScriptDriverTest : public ::testing::Test {
protected:
    // Positions are relative to each widget's parent; Status sits inside Group, so its (8, 24) is
    // within the group box.
    ScriptDriverTest()
    {
        root.setObjectName("Root");
        root.resize(480, 360);
        place(showInfo, "ShowInfo", 10, 10);
        place(askQuestion, "AskQuestion", 10, 50);
        place(showInfoLater, "ShowInfoLater", 10, 90);
        place(startWait, "StartWait", 130, 10);
        place(stopWait, "StopWait", 130, 50);
        place(hiddenButton, "HiddenButton", 130, 90);
        place(disabledButton, "DisabledButton", 250, 10);
        place(edit, "Edit", 250, 50);
        place(notes, "Notes", 250, 90);
        notes->resize(200, 60);
        place(group, "Group", 10, 160);
        group->resize(180, 60);
        status->setObjectName("Status");
        status->move(8, 24);
        place(list, "List", 200, 160);
        list->resize(120, 100);
        place(table, "Table", 330, 160);
        table->resize(140, 100);

        // The hidden and the disabled button give the click and press failures their cases.
        hiddenButton->hide();
        disabledButton->setEnabled(false);
        // 40 rows make index 40 out of range, and they run far past what a 100-pixel-high list
        // shows, so "pick List 33" reaches a row below the visible part.
        QStringList items;
        for (int i = 0; i < 40; ++i)
            items << QStringLiteral("Articolo %1").arg(i);
        model.setStringList(items);
        list->setModel(&model);
        table->setRowCount(20);
        table->setColumnCount(3);
        // With column 0 hidden, pickrow has to tap the first shown column, which is why the
        // expected cell is (row, 1).
        table->setColumnHidden(0, true);

        QObject::connect(showInfo, &QPushButton::clicked, [this] { showInformation(); });
        // Opens the box 100 ms after the click, so msg must wait for a box that is not yet there
        // when it starts.
        QObject::connect(showInfoLater, &QPushButton::clicked,
                         [this] { QTimer::singleShot(100, &root, [this] { showInformation(); }); });
        // answer records which button closed the box; msg tests compare it with the button the
        // script named.
        QObject::connect(askQuestion, &QPushButton::clicked, [this] {
            answer = QMessageBox::question(&root, "Domanda", "Cancellare la riga?",
                                           QMessageBox::Yes | QMessageBox::No);
        });
        QObject::connect(startWait, &QPushButton::clicked, [this] { waitForStop(); });
        QObject::connect(stopWait, &QPushButton::clicked, [this] { stopRequested(); });
        QObject::connect(edit, &QLineEdit::returnPressed, [this] { ++returns; });
        QObject::connect(list, &QListView::clicked, [this](const QModelIndex& i) { listClicked = i.row(); });
        QObject::connect(table, &QTableWidget::clicked,
                         [this](const QModelIndex& i) { tableClicked = {i.row(), i.column()}; });
        root.show();
    }

    // A driver on this window whose end goes to whichever run is in progress.
    std::unique_ptr<ScriptDriver> makeDriver()
    {
        // The callback goes through the member finish, which play replaces for each run, so one
        // driver's end always reaches the run in progress.
        return std::make_unique<ScriptDriver>(&root, [this](int code) { finish(code); });
    }

    // Uses a fresh driver each time. A load error is reported as a test failure, but the driver is
    // still played, so the run ends normally.
    Outcome run(const QString& script)
    {
        const auto driver = makeDriver();
        QString error;
        EXPECT_TRUE(driver->loadText(script, &error)) << error.toStdString();
        return play(*driver);
    }

    // Starts the loaded script and spins until it finishes.
    Outcome play(ScriptDriver& driver)
    {
        // out and loop are locals captured by reference in finish and in the safety timer. Both
        // lambdas must stop using them once play returns.
        Outcome out;
        QEventLoop loop;
        driver.setErrorSink([&out](const QString& message) { out.errors << message; });
        finish = [&](int code) {
            out.code = code;
            ++out.finishCalls;
            recordOpenBox(out);
            closeMessageBoxes();
            endWait();
            loop.quit();
        };
        // If the script never finishes, this breaks out. Boxes are closed and the inner wait ended
        // first, because loop.quit alone cannot return while a nested loop is still on the stack.
        QTimer::singleShot(kSafetyMs, &loop, [&] {
            out.timedOut = true;
            closeMessageBoxes();
            endWait();
            loop.quit();
        });
        driver.start();
        loop.exec();
        // A few more ticks: a second call of finish would show here.
        QEventLoop settle;
        QTimer::singleShot(50, &settle, &QEventLoop::quit);
        settle.exec();
        // From here on, finish would refer to dead locals, so any call is turned into a test
        // failure instead.
        finish = [](int) { ADD_FAILURE() << "finish called after the run"; };
        EXPECT_FALSE(out.timedOut) << "the script did not finish";
        EXPECT_EQ(out.finishCalls, 1);
        return out;
    }

    // root must come before the widget pointers: they are built in declaration order with &root as
    // their parent.
    QWidget root;
    QPushButton* showInfo = new QPushButton("Info", &root);
    QPushButton* askQuestion = new QPushButton("Domanda", &root);
    QPushButton* showInfoLater = new QPushButton("Dopo", &root);
    QPushButton* startWait = new QPushButton("Attendi", &root);
    QPushButton* stopWait = new QPushButton("Basta", &root);
    QPushButton* hiddenButton = new QPushButton("Nascosto", &root);
    QPushButton* disabledButton = new QPushButton("Spento", &root);
    QLineEdit* edit = new QLineEdit(&root);
    QPlainTextEdit* notes = new QPlainTextEdit(&root);
    QGroupBox* group = new QGroupBox("Stato", &root);
    // Its parent is the group box, not root, which the dump test checks through the "parent"
    // field.
    QLabel* status = new QLabel("Pronto", group);
    QListView* list = new QListView(&root);
    QTableWidget* table = new QTableWidget(&root);
    QStringListModel model;

    // What the script's actions did.
    std::optional<QMessageBox::StandardButton> answer;
    int returns = 0;
    int listClicked = -1;
    std::optional<std::pair<int, int>> tableClicked;
    // stoppedDuringWait is set only if StopWait is clicked while the inner loop runs. waitEnded
    // copies it once that loop returns, so both are true only when the click happened inside the
    // wait.
    bool stoppedDuringWait = false;
    bool waitEnded = false;

    std::function<void(int)> finish;

private:
    static void place(QWidget* w, const char* name, int x, int y)
    {
        w->setObjectName(name);
        w->move(x, y);
    }

    void showInformation() { answer = QMessageBox::information(&root, "Avviso", "Articolo salvato"); }

    // Like the program's waits: an inner event loop until another button sets the flag.
    void waitForStop()
    {
        QEventLoop inner;
        wait_ = &inner;
        QTimer::singleShot(kSafetyMs, &inner, &QEventLoop::quit);
        inner.exec();
        wait_ = nullptr;
        waitEnded = stoppedDuringWait;
    }
    void stopRequested()
    {
        if (wait_) {
            stoppedDuringWait = true;
            wait_->quit();
        }
    }
    void endWait()
    {
        if (wait_)
            wait_->quit();
    }

    // Called from finish before closeMessageBoxes, so it sees the box as the script left it. Its
    // position is taken relative to root so it can be located inside a window screenshot.
    void recordOpenBox(Outcome& out)
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                out.openBoxText = box->text();
                out.openBoxPicture = box->grab().toImage();
                out.openBoxPos = box->mapToGlobal(QPoint(0, 0)) - root.mapToGlobal(QPoint(0, 0));
            }
        }
    }

    QEventLoop* wait_ = nullptr;
};

// The empty script and a comments-only script both end with 0. quit stops before the failing
// click. A missing widget satisfies "hidden", and CRLF line ends are accepted.
TEST_F(ScriptDriverTest, ScriptsThatEndWell)
{
    const char* scripts[] = {
        "",
        "# only a comment\n   \n\t# another\n",
        "quit\nclick Nowhere",
        "wait Edit visible\nwait HiddenButton hidden\nwait Nowhere hidden 1\nwait Edit editable\nsleep 20",
        "type Edit abc\r\nwaittext Edit abc\r\n",
    };
    for (const char* script : scripts) {
        const Outcome out = run(script);
        EXPECT_EQ(out.code, 0) << script;
        EXPECT_TRUE(out.errors.isEmpty()) << script << ": " << out.errors.join('\n').toStdString();
    }
}

TEST_F(ScriptDriverTest, FailuresNameTheLineAndEndWithOne)
{
    struct Case {
        const char* script;
        const char* linePrefix;
        const char* says;
    };
    const Case cases[] = {
        {"click Nowhere", "line 1: ", "Nowhere"},
        {"# the hidden one\n\nclick HiddenButton\nquit", "line 3: ", "not visible"},
        {"click DisabledButton", "line 1: ", "disabled"},
        {"press DisabledButton", "line 1: ", "disabled"},
        {"press Edit", "line 1: ", "no button named Edit"},
        {"wait HiddenButton visible 0.2", "line 1: ", "HiddenButton still not visible"},
        {"wait Edit hidden 0", "line 1: ", "Edit still not hidden"},
        {"wait Edit readonly 0", "line 1: ", "Edit still not readonly"},
        {"wait Status editable 0", "line 1: ", "Status still not editable"},
        {"pick List 40", "line 1: ", "out of range"},
        {"pick Table 1", "line 1: ", "not a list"},
        {"pickrow Table 20", "line 1: ", "out of range"},
        {"type Status abc", "line 1: ", "cannot type into Status"},
        {"sleep 1\nkey Nowhere Return", "line 2: ", "Nowhere"},
        {"click ShowInfo\nmsg Ordine trasmesso", "line 2: ", "\"Articolo salvato\""},
        {"click ShowInfo\nmsg Articolo yes", "line 2: ", "no Yes button"},
    };
    for (const Case& c : cases) {
        const Outcome out = run(c.script);
        EXPECT_EQ(out.code, 1) << c.script;
        ASSERT_EQ(out.errors.size(), 1) << c.script;
        const QString error = out.errors.front();
        EXPECT_TRUE(error.startsWith(c.linePrefix)) << c.script << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(c.says)) << c.script << ": " << error.toStdString();
    }
}

TEST_F(ScriptDriverTest, MistakesInTheScriptAreFoundWhenLoading)
{
    struct Case {
        const char* script;
        const char* linePrefix;
    };
    const Case cases[] = {
        {"bogus", "line 1: "},
        {"quit\nclick", "line 2: "},
        {"click Edit Edit", "line 1: "},
        {"# fine\npick List x", "line 2: "},
        {"pick List -1", "line 1: "},
        {"pickrow Table", "line 1: "},
        {"wait Edit sometimes", "line 1: "},
        {"wait Edit visible soon", "line 1: "},
        {"wait Edit visible 1 2", "line 1: "},
        {"key Edit Return2", "line 1: "},
        {"key Edit", "line 1: "},
        {"waittext Status", "line 1: "},
        {"screenshot", "line 1: "},
        {"sleep", "line 1: "},
        {"quit now", "line 1: "},
        {"layer", "line 1: "},
        {"layer list soon", "line 1: "},
        {"layer list 1 2", "line 1: "},
    };
    const auto driver = makeDriver();
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(driver->loadText(c.script, &error)) << c.script;
        EXPECT_TRUE(error.startsWith(c.linePrefix)) << c.script << ": " << error.toStdString();
    }
}

// `layer` waits for the screen the window says is on top; a window that
// tells none fails the command.
TEST_F(ScriptDriverTest, LayerWaitsForTheScreenOnTop)
{
    QString layer = QStringLiteral("list");
    const auto driver = makeDriver();
    driver->setLayerSource([&layer] { return layer; });
    QTimer::singleShot(100, &root, [&layer] { layer = QStringLiteral("detail"); });
    QString error;
    ASSERT_TRUE(driver->loadText("layer list\nlayer detail 5\nlayer grid 0.1", &error)) << error.toStdString();
    const Outcome out = play(*driver);
    EXPECT_EQ(out.code, 1);
    ASSERT_EQ(out.errors.size(), 1);
    EXPECT_TRUE(out.errors.front().startsWith("line 3: ")) << out.errors.front().toStdString();
    EXPECT_TRUE(out.errors.front().contains("the open layer is detail, not grid")) << out.errors.front().toStdString();

    // run builds a driver with no layer source, so even a zero-timeout layer command fails.
    const Outcome none = run("layer base 0");
    EXPECT_EQ(none.code, 1);
    ASSERT_EQ(none.errors.size(), 1);
    EXPECT_TRUE(none.errors.front().contains("tells no layer")) << none.errors.front().toStdString();
}

TEST_F(ScriptDriverTest, LoadsScriptFromFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("script.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# from a file\ntype Edit da file\n");
    file.close();

    const auto driver = makeDriver();
    QString error;
    // A missing file fails the load, and the error names the path.
    EXPECT_FALSE(driver->load(dir.filePath("missing.txt"), &error));
    EXPECT_TRUE(error.contains("missing.txt")) << error.toStdString();
    ASSERT_TRUE(driver->load(path, &error)) << error.toStdString();
    EXPECT_EQ(play(*driver).code, 0);
    // Everything after the widget name, inner space included, becomes the text.
    EXPECT_EQ(edit->text(), "da file");
}

// A button of a screen that is not open is pressed all the same.
TEST_F(ScriptDriverTest, PressReachesAHiddenButton)
{
    int premuto = 0;
    QObject::connect(hiddenButton, &QPushButton::clicked, [&] { ++premuto; });
    // Unlike click, which fails on a hidden button, press fires it; the wait then shows that the
    // button stayed hidden.
    const Outcome out = run("press HiddenButton\nwait HiddenButton hidden");
    EXPECT_EQ(out.code, 0) << out.errors.join('\n').toStdString();
    EXPECT_EQ(premuto, 1);
}

// A window that builds a part of itself when first needed is asked to before a command
// acts on it or looks for a widget that is not there; a wait on what is there only looks.
TEST_F(ScriptDriverTest, AWindowBuiltOnDemandIsAskedBeforeItIsActedOn)
{
    struct Case {
        const char* script;
        bool asked;
        int pressed;
    };
    // Waits and checks on widgets that exist, sleep and quit never call prepare. A press or wait
    // on the absent "Later" does, as does msg. "Later" is created after root is shown, so it stays
    // hidden, and "wait Later hidden" passes.
    const Case cases[] = {
        {"wait Edit visible\nwait Edit editable\nwaittext Status Pronto\nsleep 1\nquit", false, 0},
        {"press Later", true, 1},
        {"wait Later hidden", true, 0},
        {"click ShowInfo\nmsg salvato", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        QPushButton* later = nullptr;
        int asked = 0;
        int pressed = 0;
        // driver is declared after the locals its prepare hook captures, so it is destroyed first
        // and the hook never outlives them.
        const auto driver = makeDriver();
        driver->setPrepare([&] {
            ++asked;
            if (!later) {
                later = new QPushButton("Dopo", &root);
                later->setObjectName("Later");
                QObject::connect(later, &QPushButton::clicked, [&] { ++pressed; });
            }
        });
        QString error;
        ASSERT_TRUE(driver->loadText(c.script, &error)) << error.toStdString();
        const Outcome out = play(*driver);
        EXPECT_EQ(out.code, 0) << out.errors.join('\n').toStdString();
        EXPECT_EQ(asked > 0, c.asked);
        EXPECT_EQ(pressed, c.pressed);
        // The button is deleted at the end of each case, so the next case starts without it and
        // must ask again.
        delete later;
    }
}

TEST_F(ScriptDriverTest, TypeReplacesTheWholeText)
{
    struct Case {
        const char* script;
        QWidget* field;
        const char* before;
        const char* after;
    };
    const auto text = [](QWidget* w) {
        auto* line = qobject_cast<QLineEdit*>(w);
        return line ? line->text() : qobject_cast<QPlainTextEdit*>(w)->toPlainText();
    };
    // The new text replaces the old, an empty argument clears the field, non-ASCII text survives,
    // and double and trailing spaces are kept as typed.
    const Case cases[] = {
        {"type Edit nuovo testo", edit, "vecchio", "nuovo testo"},
        {"type Edit ", edit, "vecchio", ""},
        {"type Edit perché 10€", edit, "", "perché 10€"},
        {"type Notes due  spazi ", notes, "riga 1\nriga 2", "due  spazi "},
    };
    for (const Case& c : cases) {
        edit->setText(c.before);
        notes->setPlainText(c.before);
        EXPECT_EQ(run(c.script).code, 0) << c.script;
        EXPECT_EQ(text(c.field), QString::fromUtf8(c.after)) << c.script;
    }
}

TEST_F(ScriptDriverTest, KeysReachTheWidget)
{
    struct Case {
        const char* script;
        const char* text;
        int returns;
    };
    // Return fires returnPressed without changing the text, while a printable key is inserted as
    // text. Two Returns give two signals.
    const Case cases[] = {
        {"type Edit ab\nkey Edit Return", "ab", 1},
        {"type Edit ab\nkey Edit c", "abc", 0},
        {"type Edit ab\nkey Edit Return\nkey Edit Return", "ab", 2},
    };
    for (const Case& c : cases) {
        returns = 0;
        EXPECT_EQ(run(c.script).code, 0) << c.script;
        EXPECT_EQ(edit->text(), c.text) << c.script;
        EXPECT_EQ(returns, c.returns) << c.script;
    }
}

TEST_F(ScriptDriverTest, ClicksWhileTheProgramWaitsInAnInnerLoop)
{
    // The click on StopWait has to be delivered while StartWait's click handler is still inside
    // its inner loop; otherwise waitEnded would stay false.
    const Outcome out = run("click StartWait\nclick StopWait\nwaittext Status Pronto");
    EXPECT_EQ(out.code, 0);
    EXPECT_TRUE(stoppedDuringWait);
    EXPECT_TRUE(waitEnded);
}

TEST_F(ScriptDriverTest, MsgChecksTheTextAndPressesTheButton)
{
    struct Case {
        const char* script;
        QMessageBox::StandardButton pressed;
    };
    // msg without text takes any box, and text matches as a substring. A trailing yes or no picks
    // the button, even after two spaces. A box shown later is waited for.
    const Case cases[] = {
        {"click ShowInfo\nmsg salvato", QMessageBox::Ok},
        {"click ShowInfo\nmsg", QMessageBox::Ok},
        {"click ShowInfoLater\nmsg Articolo salvato", QMessageBox::Ok},
        {"click AskQuestion\nmsg Cancellare la riga? yes", QMessageBox::Yes},
        {"click AskQuestion\nmsg riga?  no", QMessageBox::No},
    };
    for (const Case& c : cases) {
        answer.reset();
        const Outcome out = run(c.script);
        EXPECT_EQ(out.code, 0) << c.script;
        // An empty openBoxText means msg closed the box itself; finish found nothing still open.
        EXPECT_TRUE(out.openBoxText.isEmpty()) << c.script << ": still open";
        ASSERT_TRUE(answer.has_value()) << c.script;
        EXPECT_EQ(*answer, c.pressed) << c.script;
    }
}

TEST_F(ScriptDriverTest, PickTapsTheItemOfListsAndTables)
{
    struct Case {
        const char* script;
        int listRow;
        std::optional<std::pair<int, int>> tableCell;
    };
    const Case cases[] = {
        {"pick List 0", 0, std::nullopt},
        {"pick List 33", 33, std::nullopt},
        {"pickrow Table 17", -1, std::pair{17, 1}},  // column 0 is hidden
    };
    for (const Case& c : cases) {
        listClicked = -1;
        tableClicked.reset();
        EXPECT_EQ(run(c.script).code, 0) << c.script;
        EXPECT_EQ(listClicked, c.listRow) << c.script;
        EXPECT_EQ(tableClicked, c.tableCell) << c.script;
    }
}

TEST_F(ScriptDriverTest, DumpWritesOneJsonObjectPerNamedWidget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    edit->setText("dice \"ciao\"\\");
    notes->setReadOnly(true);
    notes->setPlainText("riga 1\nriga 2");
    // The path's folder does not exist yet and contains a space; the run must still succeed, so
    // dump creates it.
    ASSERT_EQ(run("dump " + dir.filePath("new folder/widgets.jsonl")).code, 0);

    QFile file(dir.filePath("new folder/widgets.jsonl"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QMap<QString, QJsonObject> byName;
    const QStringList fields = {"name", "class", "visible", "x", "y", "w", "h", "text", "readOnly", "parent"};
    // Each non-empty line must parse alone as a JSON object carrying all ten fields. Unnamed
    // widgets and Qt's internal "qt_" children must not appear.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        ASSERT_TRUE(doc.isObject()) << line.toStdString() << ": " << error.errorString().toStdString();
        const QJsonObject object = doc.object();
        for (const QString& field : fields)
            EXPECT_TRUE(object.contains(field)) << line.toStdString() << " lacks " << field.toStdString();
        const QString name = object["name"].toString();
        EXPECT_FALSE(name.isEmpty() || name.startsWith("qt_")) << line.toStdString();
        byName[name] = object;
    }

    // Each expected widget's dumped class, visibility, geometry and parent name must equal the
    // live widget's. Positions are relative to the parent, as QWidget::x and y give them.
    const QWidget* expected[] = {&root, edit, notes, status, hiddenButton, list, table};
    for (const QWidget* w : expected) {
        const QString name = w->objectName();
        ASSERT_TRUE(byName.contains(name)) << name.toStdString();
        const QJsonObject o = byName[name];
        EXPECT_EQ(o["class"].toString(), w->metaObject()->className()) << name.toStdString();
        EXPECT_EQ(o["visible"].toBool(), w->isVisible()) << name.toStdString();
        EXPECT_EQ(o["x"].toInt(), w->x()) << name.toStdString();
        EXPECT_EQ(o["y"].toInt(), w->y()) << name.toStdString();
        EXPECT_EQ(o["w"].toInt(), w->width()) << name.toStdString();
        EXPECT_EQ(o["h"].toInt(), w->height()) << name.toStdString();
        EXPECT_EQ(o["parent"].toString(), w->parentWidget() ? w->parentWidget()->objectName() : "")
            << name.toStdString();
    }
    // The quotes and backslash set above must come back unchanged through the JSON escaping. A
    // group box's text is its title.
    EXPECT_EQ(byName["Edit"]["text"].toString(), edit->text());
    EXPECT_FALSE(byName["Edit"]["readOnly"].toBool());
    EXPECT_EQ(byName["Notes"]["text"].toString(), "riga 1\nriga 2");
    EXPECT_TRUE(byName["Notes"]["readOnly"].toBool());
    EXPECT_EQ(byName["Status"]["text"].toString(), "Pronto");
    EXPECT_EQ(byName["Status"]["parent"].toString(), "Group");
    EXPECT_EQ(byName["Group"]["text"].toString(), "Stato");
    EXPECT_EQ(byName["ShowInfo"]["text"].toString(), "Info");
    EXPECT_FALSE(byName["HiddenButton"]["visible"].toBool());
}

TEST_F(ScriptDriverTest, ScreenshotShowsTheWindowWithTheOpenMessageBox)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("shots/info.png");
    // The information box stays open after the run, so the screenshot must show it over the
    // window.
    const Outcome out = run("click ShowInfo\nscreenshot " + path);
    ASSERT_EQ(out.code, 0);
    ASSERT_FALSE(out.openBoxPicture.isNull()) << "the box should still be open at the end";

    QImage shot;
    ASSERT_TRUE(shot.load(path, "PNG"));
    // The shot covers only root, at device pixels.
    EXPECT_EQ(shot.size(), root.size() * root.devicePixelRatio());
    // The box may extend past the window, so only the part inside the shot is compared with the
    // same part of the box's own grab.
    const QRect area = QRect(out.openBoxPos, out.openBoxPicture.size()).intersected(shot.rect());
    ASSERT_FALSE(area.isEmpty());
    EXPECT_EQ(rgb(shot.copy(area)), rgb(out.openBoxPicture.copy(area.translated(-out.openBoxPos))));
}

}  // namespace
