/*
 * Runs a line-based script against the window to drive it as a user would. The whole text is
 * parsed into Commands first; then a timer ticks every kTickMs and either runs the next command or
 * polls the one in progress. Commands that act on widgets become Actions queued on the event loop,
 * so each press, key or click is delivered like a real one, even when it opens a modal box with
 * its own loop. Waiting Steps carry a poll that the driver calls until it gives Done or Failed. A
 * failure reports the line to the error sink and finishes with 1; the script's end or quit
 * finishes with 0.
 */
#include "ui/app/script_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSet>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "ui/app/widget_kinds.h"

namespace script {

// One parsed script line. The verb decides which other fields are filled; number is reused as item
// index, key code, timeout or sleep.
struct Command {
    enum class Verb {
        Click, Press, Type, Key, Pick, PickRow, Msg, Wait, WaitText, Layer, Dump, Screenshot, Sleep, Quit
    };
    int line = 0;
    Verb verb = Verb::Quit;
    QString word;          // the command as written, for messages
    QString name;          // the widget acted on
    QString text;          // typed or expected text, key text, file name
    int number = 0;        // item index, table row, key code, milliseconds
    QString state;         // wait: visible, hidden, editable, readonly or focused
    // The button msg clicks: OK unless the line ends in yes or no.
    QMessageBox::StandardButton answer = QMessageBox::Ok;
};

// What running or polling a command tells the driver.
struct Step {
    // Done lets the next tick take the next command, Waiting keeps polling, and Failed and Quit
    // end the script.
    enum class Kind { Done, Waiting, Failed, Quit };
    Kind kind = Kind::Done;
    QString error;
    std::function<Step()> poll;  // with Waiting: replaces what is asked on the next ticks
};

}  // namespace script

namespace {

using script::Command;
using script::Step;
using Verb = Command::Verb;
using Action = std::function<void()>;

// The timer's interval: one command run or one poll per tick.
constexpr int kTickMs = 10;
// Used by wait and layer when no seconds are given, and always by msg and waittext.
constexpr int kDefaultTimeoutMs = 20000;
// One day. Times 1000 it gives 86,400,000 ms, which still fits the int in Command::number.
constexpr double kLongestWaitSeconds = 86400;

// ---- reading a script ---------------------------------------------------------------------

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Blank-separated words of a script line; the last argument may take the rest of the line.
class Words {
public:
    // Leading blanks are skipped at once, so a blank line is atEnd from the start.
    explicit Words(QStringView text) : text_(text) { skipBlanks(); }
    bool atEnd() const { return text_.isEmpty(); }
    QString next()
    {
        // A word ends at the next blank. The blanks after it are skipped too, so an empty word
        // means the line is used up.
        qsizetype end = 0;
        while (end < text_.size() && !isBlank(text_[end]))
            ++end;
        const QString word = text_.left(end).toString();
        text_ = text_.mid(end);
        skipBlanks();
        return word;
    }
    QString rest()
    {
        // The rest keeps inner and trailing blanks as written, so typed text reaches the field
        // unchanged.
        const QString all = text_.toString();
        text_ = {};
        return all;
    }

private:
    void skipBlanks()
    {
        while (!text_.isEmpty() && isBlank(text_.front()))
            text_ = text_.mid(1);
    }
    QStringView text_;
};

struct VerbName {
    const char* word;
    Verb verb;
    bool needsWidget;  // the first argument names a widget
};
// Matched by the exact lowercase word; needsWidget makes the second word the widget's name.
constexpr VerbName kVerbs[] = {
    {"click", Verb::Click, true},      {"press", Verb::Press, true},      {"type", Verb::Type, true},
    {"key", Verb::Key, true},          {"pick", Verb::Pick, true},
    {"pickrow", Verb::PickRow, true},  {"msg", Verb::Msg, false},
    {"wait", Verb::Wait, true},        {"waittext", Verb::WaitText, true},
    {"layer", Verb::Layer, false},
    {"dump", Verb::Dump, false},       {"screenshot", Verb::Screenshot, false},
    {"sleep", Verb::Sleep, false},     {"quit", Verb::Quit, false},
};

struct NamedKey {
    const char* name;
    int key;
    const char* text;
};
// Keys given by name. F10 and the page keys carry no text, as a keyboard gives none for them.
constexpr NamedKey kNamedKeys[] = {
    {"Return", Qt::Key_Return, "\r"}, {"Escape", Qt::Key_Escape, "\x1b"},
    {"Tab", Qt::Key_Tab, "\t"},       {"F10", Qt::Key_F10, ""},
    {"PageUp", Qt::Key_PageUp, ""},   {"PageDown", Qt::Key_PageDown, ""},
};

// The key code a keyboard gives with the character `c`.
int keyCodeOf(char32_t c) { return int(QChar::toUpper(c)); }

// The optional SECONDS a wait ends the script after (the default when none).
QString parseTimeout(Words& words, Command& c)
{
    // Set first, so a wait with no seconds still gets the default.
    c.number = kDefaultTimeoutMs;
    if (words.atEnd())
        return {};
    const QString word = words.next();
    bool ok = false;
    const double seconds = word.toDouble(&ok);
    // Written as the negation of the range test, so a value that compares false both ways is
    // refused too.
    if (!ok || !(seconds >= 0 && seconds <= kLongestWaitSeconds))
        return QStringLiteral("bad seconds \"%1\"").arg(word);
    // 1.5 seconds gives 1500 ms.
    c.number = int(std::lround(seconds * 1000));
    // Anything after the seconds is an error.
    return words.atEnd() ? QString() : QStringLiteral("unexpected \"%1\"").arg(words.rest());
}

bool parseKey(const QString& word, Command& c)
{
    // Names come first, so "Tab" is the key, not three characters.
    for (const NamedKey& k : kNamedKeys) {
        if (word == QLatin1String(k.name)) {
            c.number = k.key;
            c.text = QString::fromLatin1(k.text);
            return true;
        }
    }
    // Counted in code points, so a character outside the Basic Multilingual Plane, two UTF-16
    // units, still counts as one key.
    const QList<uint> chars = word.toUcs4();
    if (chars.size() != 1)
        return false;
    // "a" gives the key code of 'A' with the text "a".
    c.number = keyCodeOf(chars.front());
    c.text = word;
    return true;
}

// *out is written even when the word is refused; callers only report the error then.
bool parseCount(const QString& word, int* out)
{
    bool ok = false;
    *out = word.toInt(&ok);
    return ok && *out >= 0;
}

// "msg TEXT yes|no": a last word yes or no after some text is the answer.
void parseMessage(const QString& rest, Command& c)
{
    // The whole rest is the expected text unless its last word is an answer.
    c.text = rest;
    const qsizetype blank = std::max(rest.lastIndexOf(u' '), rest.lastIndexOf(u'\t'));
    // With no blank there is a single word, and it stays the text: "msg yes" waits for a box
    // saying "yes" and clicks OK.
    if (blank <= 0)
        return;
    const QString last = rest.mid(blank + 1);
    if (last != u"yes" && last != u"no")
        return;
    // "msg Save changes? yes" expects "Save changes?" and clicks Yes.
    c.answer = last == u"yes" ? QMessageBox::Yes : QMessageBox::No;
    c.text = rest.left(blank);
    // Trims the blanks left between the text and the answer.
    while (!c.text.isEmpty() && isBlank(c.text.back()))
        c.text.chop(1);
}

// Fills the arguments of `c` from `words`; returns what is wrong with them, or nothing.
QString parseArguments(Words& words, Command& c)
{
    switch (c.verb) {
    case Verb::Click:
    case Verb::Press:
    // These take no more words; any leftover is caught after the switch.
    case Verb::Quit:
        break;
    case Verb::Type:
        // The text may be empty: type then clears the field.
        c.text = words.rest();
        break;
    case Verb::Key: {
        const QString key = words.next();
        if (key.isEmpty())
            return QStringLiteral("missing key");
        if (!parseKey(key, c))
            return QStringLiteral("unknown key \"%1\"").arg(key);
        break;
    }
    case Verb::Pick:
    case Verb::PickRow: {
        const QString index = words.next();
        if (!parseCount(index, &c.number))
            return QStringLiteral("bad index \"%1\"").arg(index);
        break;
    }
    case Verb::Msg:
        parseMessage(words.rest(), c);
        break;
    case Verb::Wait: {
        const QString state = words.next();
        if (state != u"visible" && state != u"hidden" && state != u"editable" && state != u"readonly" &&
            state != u"focused")
            return QStringLiteral("expected visible, hidden, editable, readonly or focused, not \"%1\"").arg(state);
        c.state = state;
        // Returns at once; parseTimeout checks for leftover words itself.
        return parseTimeout(words, c);
    }
    case Verb::WaitText:
        c.text = words.rest();
        if (c.text.isEmpty())
            return QStringLiteral("missing text");
        break;
    case Verb::Layer:
        c.text = words.next();
        if (c.text.isEmpty())
            return QStringLiteral("missing layer name");
        // The layer's name, then optional seconds, handled like wait's.
        return parseTimeout(words, c);
    case Verb::Dump:
        // The file name is optional; without it, dump writes to standard output.
        c.text = words.rest().trimmed();
        break;
    case Verb::Screenshot:
        c.text = words.rest().trimmed();
        if (c.text.isEmpty())
            return QStringLiteral("missing file name");
        break;
    case Verb::Sleep: {
        const QString ms = words.next();
        if (!parseCount(ms, &c.number))
            return QStringLiteral("bad milliseconds \"%1\"").arg(ms);
        break;
    }
    }
    // Every other verb must have used up the line.
    if (!words.atEnd())
        return QStringLiteral("unexpected \"%1\"").arg(words.rest());
    return {};
}

// One script line; returns what is wrong with it, or nothing.
QString parseCommand(Words& words, Command& c)
{
    c.word = words.next();
    const VerbName* verb = nullptr;
    // The verb words are distinct, so at most one entry matches.
    for (const VerbName& v : kVerbs) {
        if (c.word == QLatin1String(v.word))
            verb = &v;
    }
    if (!verb)
        return QStringLiteral("unknown command \"%1\"").arg(c.word);
    c.verb = verb->verb;
    // For these verbs the second word is the widget's name and may not be missing.
    if (verb->needsWidget) {
        c.name = words.next();
        if (c.name.isEmpty())
            return c.word + QStringLiteral(": missing widget name");
    }
    const QString wrong = parseArguments(words, c);
    // Errors are prefixed with the command word, as in "pick: bad index".
    return wrong.isEmpty() ? QString() : c.word + QStringLiteral(": ") + wrong;
}

// ---- finding and describing widgets ---------------------------------------------------

QWidget* findWidget(QWidget* root, const QString& name)
{
    // The root is searched before the other top-level windows, so a name in the main window wins
    // over the same name in a dialog.
    QWidgetList trees = QApplication::topLevelWidgets();
    if (root)
        trees.prepend(root);
    for (QWidget* tree : trees) {
        // findChild searches only descendants, so each tree's own top is checked first.
        if (tree->objectName() == name)
            return tree;
        if (auto* w = tree->findChild<QWidget*>(name))
            return w;
    }
    return nullptr;
}

// The widget a user could act on now, or nothing and why not.
QWidget* usableWidget(QWidget* root, const QString& name, QString* why)
{
    // Checked in order: a missing widget, then a hidden one, then a disabled one.
    QWidget* w = findWidget(root, name);
    if (!w)
        *why = QStringLiteral("no widget named %1").arg(name);
    else if (!w->isVisible())
        *why = QStringLiteral("%1 is not visible").arg(name);
    else if (!w->isEnabled())
        *why = QStringLiteral("%1 is disabled").arg(name);
    else
        return w;
    return nullptr;
}

bool isTextField(const QWidget* w)
{
    // The three kinds a script may type into.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QTextEdit*>(w);
}

// The three text fields all have a readOnly property.
bool isReadOnly(const QWidget* w) { return isTextField(w) && w->property("readOnly").toBool(); }

QString widgetText(const QWidget* w)
{
    // Kinds not listed give an empty text, so waittext never matches them.
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(w))
        return memo->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(w))
        return rich->toPlainText();
    if (auto* group = qobject_cast<const QGroupBox*>(w))
        return group->title();
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    return {};
}

// A list's items (the first kDumpedItems), each its text and detail line.
QJsonArray listItems(const QListView* list)
{
    // Caps one list's share of a dump.
    constexpr int kDumpedItems = 1000;
    QJsonArray items;
    const QAbstractItemModel* model = list->model();
    // A list with no model dumps no items.
    const int rows = model ? std::min(model->rowCount(list->rootIndex()), kDumpedItems) : 0;
    for (int r = 0; r < rows; ++r) {
        // The same cells the view shows: its model column under its root index.
        const QModelIndex i = model->index(r, list->modelColumn(), list->rootIndex());
        items.append(QJsonObject{{"text", i.data(Qt::DisplayRole).toString()},
                                 {"detail", i.data(kDetailRole).toString()}});
    }
    return items;
}

bool isNamed(const QWidget* w)
{
    // Names starting with qt_ belong to Qt's own internal children; unnamed widgets cannot be
    // addressed by a script, so both are left out.
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(u"qt_");
}

// The window's tree first, then the other visible windows with theirs.
QWidgetList namedWidgets(QWidget* root)
{
    QWidgetList trees;
    // The root goes first, so its widgets open the dump.
    if (root)
        trees.append(root);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Hidden windows are skipped, but the root is kept even while hidden.
        if (top != root && top->isVisible())
            trees.append(top);
    }
    QWidgetList named;
    // A dialog parented to the window is both a top-level widget and a child in the window's tree;
    // seen keeps it to one entry.
    QSet<QWidget*> seen;
    const auto add = [&](QWidget* w) {
        if (isNamed(w) && !seen.contains(w)) {
            seen.insert(w);
            named.append(w);
        }
    };
    for (QWidget* tree : trees) {
        add(tree);
        for (QWidget* w : tree->findChildren<QWidget*>())
            add(w);
    }
    return named;
}

// One compact JSON object per widget, each ending with a newline.
QByteArray dumpLines(QWidget* root)
{
    QByteArray out;
    for (const QWidget* w : namedWidgets(root)) {
        const QWidget* parent = w->parentWidget();
        QJsonObject line{
            {"name", w->objectName()},
            {"class", QString::fromLatin1(w->metaObject()->className())},
            {"visible", w->isVisible()},
            {"x", w->x()},
            {"y", w->y()},
            {"w", w->width()},
            {"h", w->height()},
            {"text", widgetText(w)},
            {"readOnly", isReadOnly(w)},
            {"parent", parent ? parent->objectName() : QString()},
        };
        if (auto* list = qobject_cast<const QListView*>(w))
            line.insert(QStringLiteral("items"), listItems(list));
        // Compact output holds no newlines, so each widget is exactly one line.
        out += QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    }
    return out;
}

// Creates the whole folder chain; an existing folder counts as success.
bool makeFolderFor(const QString& file) { return QDir().mkpath(QFileInfo(file).absolutePath()); }

QString writeFile(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    // A short write fails as well as a failed open.
    if (!makeFolderFor(file) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(bytes) != bytes.size())
        return QStringLiteral("cannot write %1").arg(file);
    return {};
}

// What the user sees: the window with the modal dialogs open over it.
QString saveScreenshot(QWidget* root, const QString& file)
{
    if (!root)
        return QStringLiteral("the window is gone");
    QWidget* window = root->window();
    // grab paints only the window itself; modal dialogs are separate windows, drawn over it below.
    QPixmap picture = window->grab();
    QPainter painter(&picture);
    // A dialog's global position minus the window's gives where it lies on the picture.
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible() && top->isModal())
            painter.drawPixmap(top->mapToGlobal(QPoint(0, 0)) - origin, top->grab());
    }
    // The painter must end before the pixmap it paints on is saved.
    painter.end();
    if (!makeFolderFor(file) || !picture.save(file, "PNG"))
        return QStringLiteral("cannot write %1").arg(file);
    return {};
}

// The box a user would answer now: the active modal one, else any visible one.
QMessageBox* visibleMessageBox()
{
    // The active modal box comes first: with one box over another, it is the one a user answers.
    if (auto* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); modal && modal->isVisible())
        return modal;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Used only in error messages; anything but Yes and No is named OK.
QString buttonName(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Yes:
        return QStringLiteral("Yes");
    case QMessageBox::No:
        return QStringLiteral("No");
    default:
        return QStringLiteral("OK");
    }
}

// ---- steps ----------------------------------------------------------------------------

Step done() { return {}; }
Step failed(const QString& error) { return {Step::Kind::Failed, error, {}}; }
Step stillWaiting() { return {Step::Kind::Waiting, {}, {}}; }
Step waitFor(std::function<Step()> poll) { return {Step::Kind::Waiting, {}, std::move(poll)}; }

// Queues the actions to run one by one from the event loop and waits until all of them
// have run. An action that opens a modal box or a nested wait does not stop the rest: the
// inner loop delivers them, and the driver goes on inside it.
Step queue(const std::vector<Action>& actions)
{
    // Shared, because the flag is set by the queued marker and read by the poll, each holding its
    // own copy of the pointer.
    auto delivered = std::make_shared<bool>(false);
    for (const Action& act : actions)
        QMetaObject::invokeMethod(qApp, act, Qt::QueuedConnection);
    // Queued calls are delivered in the order they were posted, so the marker runs after every
    // earlier action. If an action opened a modal box, that box's loop delivers the marker while
    // the box stays open.
    QMetaObject::invokeMethod(qApp, [delivered] { *delivered = true; }, Qt::QueuedConnection);
    return waitFor([delivered] { return *delivered ? done() : stillWaiting(); });
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    // The event carries the local, window and global positions of the point, so the widget sees
    // the press where a real one would land.
    QMouseEvent event(type, QPointF(local), QPointF(target->mapTo(target->window(), local)),
                      QPointF(target->mapToGlobal(local)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// A press and a release on `target` at the point `where` gives when the press is due
// (nothing when the point is gone by then).
std::vector<Action> tap(QWidget* target, std::function<std::optional<QPoint>()> where)
{
    // The widget may be deleted between queuing and delivery; each action checks the guard first.
    QPointer<QWidget> guard(target);
    // Shared, so the release lands on the point the press computed, which is known only when the
    // press runs.
    auto point = std::make_shared<std::optional<QPoint>>();
    return {
        // A tap on a window makes it the active one (a box that has just
        // closed leaves none active where no window manager hands it back).
        [guard] {
            if (guard && !guard->window()->isActiveWindow())
                guard->window()->activateWindow();
        },
        [guard, where, point] {
            // When the point is gone, the press is skipped, and the release with it, since the
            // point stays empty.
            if (!guard || !(*point = where()))
                return;
            // As the window system's own press would, it focuses what takes a click's focus.
            if (guard->focusPolicy() & Qt::ClickFocus)
                guard->setFocus(Qt::MouseFocusReason);
            sendMouse(guard, QEvent::MouseButtonPress, **point, Qt::LeftButton);
        },
        [guard, point] {
            // Released only where a press was sent.
            if (guard && *point)
                sendMouse(guard, QEvent::MouseButtonRelease, **point, Qt::NoButton);
        },
    };
}

void appendKeystroke(std::vector<Action>& actions, QWidget* target, int key, const QString& text)
{
    QPointer<QWidget> guard(target);
    // Each keystroke is a press followed by a release, as two separate actions.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        actions.push_back([guard, type, key, text] {
            if (!guard)
                return;
            QKeyEvent event(type, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(guard, &event);
        });
    }
}

Step tapItem(QAbstractItemView* view, const QModelIndex& index)
{
    // A persistent index follows rows that move and turns invalid when its row goes, so the tap
    // never lands on another item.
    const QPersistentModelIndex item(index);
    return queue(tap(view->viewport(), [view, item]() -> std::optional<QPoint> {
        if (!item.isValid())
            return std::nullopt;
        // Scrolled into view first, so the rect's center lies inside the viewport.
        view->scrollTo(item);
        return view->visualRect(item).center();
    }));
}

// ---- the commands ---------------------------------------------------------------------

Step click(const Command& c, QWidget* root)
{
    QString why;
    QWidget* w = usableWidget(root, c.name, &why);
    if (!w)
        return failed(why);
    // Taps the middle of the widget.
    return queue(tap(w, [w] { return std::optional<QPoint>(w->rect().center()); }));
}

// A button of a screen that is not open (the settings screen's maintenance
// buttons): pressed as its screen would press it, even while hidden.
Step press(const Command& c, QWidget* root)
{
    // Unlike the other commands, this skips the visibility check and looks only at whether the
    // button is enabled.
    auto* b = qobject_cast<QAbstractButton*>(findWidget(root, c.name));
    if (!b)
        return failed(QStringLiteral("no button named %1").arg(c.name));
    if (!b->isEnabled())
        return failed(QStringLiteral("%1 is disabled").arg(c.name));
    QPointer<QAbstractButton> guard(b);
    return queue({[guard] {
        if (guard)
            guard->click();
    }});
}

Step type(const Command& c, QWidget* root)
{
    QString why;
    QWidget* w = usableWidget(root, c.name, &why);
    if (!w)
        return failed(why);
    if (!isTextField(w))
        return failed(QStringLiteral("cannot type into %1, a %2").arg(c.name, w->metaObject()->className()));
    if (isReadOnly(w))
        return failed(QStringLiteral("%1 is read-only").arg(c.name));
    QPointer<QWidget> guard(w);
    // Focus and select all first, so the typed characters replace the old text.
    std::vector<Action> actions{[guard] {
        if (!guard)
            return;
        guard->setFocus(Qt::OtherFocusReason);
        // Invoked by name, since the three kinds share no base class with selectAll.
        QMetaObject::invokeMethod(guard, "selectAll");  // a slot of every text field
    }};
    // An empty text deletes the selection, leaving the field empty.
    if (c.text.isEmpty())
        appendKeystroke(actions, w, Qt::Key_Delete, {});
    for (const char32_t ch : c.text.toUcs4())
        appendKeystroke(actions, w, keyCodeOf(ch), QString::fromUcs4(&ch, 1));
    return queue(actions);
}

Step key(const Command& c, QWidget* root)
{
    QString why;
    QWidget* w = usableWidget(root, c.name, &why);
    if (!w)
        return failed(why);
    std::vector<Action> actions;
    appendKeystroke(actions, w, c.number, c.text);
    return queue(actions);
}

Step pick(const Command& c, QWidget* root)
{
    QString why;
    QWidget* w = usableWidget(root, c.name, &why);
    if (!w)
        return failed(why);
    auto* view = qobject_cast<QAbstractItemView*>(w);
    // Tables are refused here; pickrow handles them.
    if (!view || qobject_cast<QTableView*>(w))
        return failed(QStringLiteral("%1 is not a list").arg(c.name));
    const int rows = view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
    // parseCount already refused negatives, so only the upper bound is checked.
    if (c.number >= rows)
        return failed(QStringLiteral("index %1 is out of range: %2 has %3 items").arg(c.number).arg(c.name).arg(rows));
    auto* list = qobject_cast<QListView*>(view);
    // A list uses its model column; other views use column 0.
    return tapItem(view, view->model()->index(c.number, list ? list->modelColumn() : 0, view->rootIndex()));
}

Step pickRow(const Command& c, QWidget* root)
{
    QString why;
    QWidget* w = usableWidget(root, c.name, &why);
    if (!w)
        return failed(why);
    auto* table = qobject_cast<QTableView*>(w);
    if (!table)
        return failed(QStringLiteral("%1 is not a table").arg(c.name));
    QAbstractItemModel* model = table->model();
    const int rows = model ? model->rowCount(table->rootIndex()) : 0;
    if (c.number >= rows)
        return failed(QStringLiteral("row %1 is out of range: %2 has %3 rows").arg(c.number).arg(c.name).arg(rows));
    // A hidden row has no rect to tap.
    if (table->isRowHidden(c.number))
        return failed(QStringLiteral("row %1 of %2 is hidden").arg(c.number).arg(c.name));
    const int columns = model->columnCount(table->rootIndex());
    int column = 0;
    // Taps the first shown column: with columns 0 and 1 hidden, the cell in column 2.
    while (column < columns && table->isColumnHidden(column))
        ++column;
    if (column == columns)
        return failed(QStringLiteral("%1 shows no column").arg(c.name));
    return tapItem(table, model->index(c.number, column, table->rootIndex()));
}

Step answerMessage(const Command& c)
{
    // The deadline starts when msg runs and always allows the default 20 seconds.
    const QDeadlineTimer deadline(kDefaultTimeoutMs);
    return waitFor([c, deadline]() -> Step {
        QMessageBox* box = visibleMessageBox();
        if (!box) {
            return deadline.hasExpired()
                ? failed(QStringLiteral("no message box after %1 s").arg(kDefaultTimeoutMs / 1000))
                : stillWaiting();
        }
        // A box saying something else fails at once instead of waiting for another box.
        if (!box->text().contains(c.text))
            return failed(QStringLiteral("the message box says \"%1\", not \"%2\"").arg(box->text(), c.text));
        QAbstractButton* button = box->button(c.answer);
        if (!button)
            return failed(
                    QStringLiteral("the message box \"%1\" has no %2 button").arg(box->text(), buttonName(c.answer)));
        QPointer<QAbstractButton> guard(button);
        // Returns queue's waiting step; tick takes its poll, so the next ticks wait for the click
        // to be delivered.
        return queue({[guard] {
            if (guard)
                guard->click();
        }});
    });
}

// Whether the widget is in the state a wait asks for; a missing widget is hidden.
bool inState(const QWidget* w, const QString& state)
{
    // A missing widget counts as not visible.
    const bool visible = w && w->isVisible();
    if (state == u"visible")
        return visible;
    if (state == u"hidden")
        return !visible;
    if (state == u"editable")
        return visible && isTextField(w) && !isReadOnly(w);
    if (state == u"focused")
        return visible && w->hasFocus();
    // Only readonly is left here; it does not require visibility, and a missing widget is never
    // read-only.
    return isReadOnly(w);
}

Step waitState(const Command& c, QWidget* root)
{
    // The deadline comes from the command's own seconds.
    const QDeadlineTimer deadline(c.number);
    // A guard, so a destroyed window leaves findWidget searching the top-level windows only.
    QPointer<QWidget> window(root);
    return waitFor([c, deadline, window]() -> Step {
        // Looked up afresh on each poll, so a widget created later is found.
        if (inState(findWidget(window, c.name), c.state))
            return done();
        if (!deadline.hasExpired())
            return stillWaiting();
        // Milliseconds shown as seconds: 1500 gives 1.5.
        return failed(QStringLiteral("%1 still not %2 after %3 s").arg(c.name, c.state).arg(c.number / 1000.0));
    });
}

Step waitText(const Command& c, QWidget* root)
{
    const QDeadlineTimer deadline(kDefaultTimeoutMs);
    QPointer<QWidget> window(root);
    return waitFor([c, deadline, window]() -> Step {
        const QWidget* w = findWidget(window, c.name);
        if (w && widgetText(w).contains(c.text))
            return done();
        if (!deadline.hasExpired())
            return stillWaiting();
        // On timeout, the message tells whether the widget is missing or what it shows.
        if (!w)
            return failed(QStringLiteral("no widget named %1").arg(c.name));
        return failed(QStringLiteral("%1 shows \"%2\", not \"%3\", after %4 s")
                          .arg(c.name, widgetText(w), c.text)
                          .arg(kDefaultTimeoutMs / 1000));
    });
}

// Waits until the screen on top of the window is the one named.
Step waitLayer(const Command& c, const std::function<QString()>& layer)
{
    // No layer source was set, so this command can never succeed.
    if (!layer)
        return failed(QStringLiteral("this window tells no layer"));
    const QDeadlineTimer deadline(c.number);
    return waitFor([c, deadline, layer]() -> Step {
        const QString open = layer();
        // The names must match exactly.
        if (open == c.text)
            return done();
        if (!deadline.hasExpired())
            return stillWaiting();
        return failed(QStringLiteral("the open layer is %1, not %2, after %3 s")
                          .arg(open, c.text)
                          .arg(c.number / 1000.0));
    });
}

Step dump(const Command& c, QWidget* root)
{
    const QByteArray lines = dumpLines(root);
    if (!c.text.isEmpty()) {
        const QString wrong = writeFile(c.text, lines);
        return wrong.isEmpty() ? done() : failed(wrong);
    }
    // Flushed, so a reader of standard output sees the dump before the next command runs.
    std::fwrite(lines.constData(), 1, std::size_t(lines.size()), stdout);
    std::fflush(stdout);
    return done();
}

Step sleep(const Command& c)
{
    const QDeadlineTimer deadline(c.number);
    // Ends on the first tick after the deadline, so a sleep can run up to about kTickMs past its
    // length.
    return waitFor([deadline] { return deadline.hasExpired() ? done() : stillWaiting(); });
}

bool needsWholeWindow(const Command& c, QWidget* root)
{
    // Decides whether prepare_ runs before the command. Sleep, screenshot, msg, layer and quit
    // never need it; wait and waittext need it only while their widget cannot be found; every
    // other verb always does.
    switch (c.verb) {
    case Verb::Sleep:
    case Verb::Screenshot:
    case Verb::Msg:
    case Verb::Layer:
    case Verb::Quit:
        return false;
    case Verb::Wait:
    case Verb::WaitText:
        return findWidget(root, c.name) == nullptr;
    default:
        return true;
    }
}

Step run(const Command& c, QWidget* root, const std::function<QString()>& layer)
{
    switch (c.verb) {
    case Verb::Click:
        return click(c, root);
    case Verb::Press:
        return press(c, root);
    case Verb::Type:
        return type(c, root);
    case Verb::Key:
        return key(c, root);
    case Verb::Pick:
        return pick(c, root);
    case Verb::PickRow:
        return pickRow(c, root);
    case Verb::Msg:
        return answerMessage(c);
    case Verb::Wait:
        return waitState(c, root);
    case Verb::WaitText:
        return waitText(c, root);
    case Verb::Layer:
        return waitLayer(c, layer);
    case Verb::Dump:
        return dump(c, root);
    case Verb::Screenshot: {
        const QString wrong = saveScreenshot(root, c.text);
        return wrong.isEmpty() ? done() : failed(wrong);
    }
    case Verb::Sleep:
        return sleep(c);
    case Verb::Quit:
        return {Step::Kind::Quit, {}, {}};
    }
    // Reached only for a verb outside the enum's named values.
    return failed(QStringLiteral("unknown command"));
}

void writeToStandardError(const QString& message)
{
    // One UTF-8 line, flushed at once.
    std::fputs((message + u'\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace

ScriptDriver::ScriptDriver(QWidget* root, std::function<void(int)> finish, QObject* parent)
    : QObject(parent), root_(root), finish_(std::move(finish)), errorSink_(writeToStandardError)
{
    // Errors go to standard error until setErrorSink replaces the sink.
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &ScriptDriver::tick);
}

ScriptDriver::~ScriptDriver() = default;

bool ScriptDriver::load(const QString& file, QString* error)
{
    // "-" reads the script from standard input.
    const bool standardInput = file == u"-";
    QFile in(standardInput ? QString() : file);
    const bool opened = standardInput ? in.open(stdin, QIODevice::ReadOnly) : in.open(QIODevice::ReadOnly);
    if (!opened) {
        *error = QStringLiteral("cannot read %1: %2").arg(file, in.errorString());
        return false;
    }
    // The whole input is decoded as UTF-8 before any line is parsed.
    return loadText(QString::fromUtf8(in.readAll()), error);
}

bool ScriptDriver::loadText(const QString& text, QString* error)
{
    std::vector<script::Command> commands;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Lines are split on \n and a trailing \r is dropped, so files with CRLF line ends read
        // the same.
        if (line.endsWith(u'\r'))
            line.chop(1);
        Words words(line);
        // Blank and # lines are skipped, but they still count in the line numbers errors report.
        if (words.atEnd() || line.trimmed().startsWith(u'#'))
            continue;
        script::Command c;
        c.line = i + 1;
        const QString wrong = parseCommand(words, c);
        // The first bad line stops loading and leaves the loaded commands as they were.
        if (!wrong.isEmpty()) {
            *error = QStringLiteral("line %1: %2").arg(c.line).arg(wrong);
            return false;
        }
        commands.push_back(std::move(c));
    }
    // Replaced only when every line parsed; loading also rewinds to the first command.
    commands_ = std::move(commands);
    next_ = 0;
    return true;
}

void ScriptDriver::start()
{
    // A finished driver never restarts.
    if (!finished_)
        timer_.start();
}

void ScriptDriver::setErrorSink(std::function<void(const QString&)> sink) { errorSink_ = std::move(sink); }

void ScriptDriver::setPrepare(std::function<void()> prepare) { prepare_ = std::move(prepare); }

// One step per tick: the queued work of a command gets delivered before the next one runs.
// A command that waits is asked once at once: what already holds (a window already shown,
// a box already up) costs no tick of its own.
void ScriptDriver::tick()
{
    script::Step step;
    // A command still waiting is polled before any new one runs.
    if (poll_) {
        step = poll_();
    } else if (next_ < commands_.size()) {
        // next_ advances before the command runs, so fail finds it at next_ - 1.
        const script::Command& c = commands_[next_++];
        if (prepare_ && needsWholeWindow(c, root_))
            prepare_();
        step = run(c, root_, layerSource_);
        if (step.kind == Step::Kind::Waiting && step.poll) {
            poll_ = std::move(step.poll);
            // Polled at once, so a condition that already holds costs no extra tick.
            step = poll_();
        }
    } else {
        // Every command has run: the script ends with code 0.
        end(0);
        return;
    }
    switch (step.kind) {
    case Step::Kind::Done:
        // Cleared, so the next tick takes the next command.
        poll_ = nullptr;
        break;
    case Step::Kind::Waiting:
        // A Waiting step with no new poll keeps the current one.
        if (step.poll)
            poll_ = std::move(step.poll);
        break;
    case Step::Kind::Failed:
        fail(step.error);
        break;
    case Step::Kind::Quit:
        end(0);
        break;
    }
}

void ScriptDriver::setLayerSource(std::function<QString()> layer)
{
    layerSource_ = std::move(layer);
}

// Called only while a command is in progress: the last one taken.
void ScriptDriver::fail(const QString& what)
{
    // next_ is at least 1 here, because only a taken command can fail.
    const script::Command& c = commands_[next_ - 1];
    errorSink_(QStringLiteral("line %1: %2: %3").arg(c.line).arg(c.word, what));
    end(1);
}

void ScriptDriver::end(int code)
{
    // Stops the timer and drops the poll before the finished check, so a second end call stops
    // them too without calling finish_ again.
    timer_.stop();
    poll_ = nullptr;
    if (finished_)
        return;
    finished_ = true;
    finish_(code);  // may delete the driver: nothing may follow
}
