/*
 * Owns the shell's widgets and hands single ones out through accessors named after them, while the
 * panels and the wait filter are built over the same window and widget set; ConnectKeys must run
 * once the widgets exist.
 */
#include "ui/app/shell_room.h"

#include <QPushButton>

#include "ui/app/widgets.h"

// w_ is declared before panels_, so it is built first and *w_ already exists when panels_ takes
// it.
ShellRoom::ShellRoom(QWidget* window, ShellState& state, std::function<PanelSurroundings()> around,
                     std::function<std::vector<QWidget*>()> waitExits)
    : w_(std::make_unique<ShellWidgets>()),
      panels_(window, *w_, std::move(around), state),
      waitFilter_(window, std::move(waitExits))
{
}

// Defined here, where ShellWidgets is complete, because the unique_ptr needs the full type to
// delete it.
ShellRoom::~ShellRoom() = default;

// Each lambda holds this, so the room must outlive the three buttons; a second call adds duplicate
// connections and runs each handler twice per click.
void ShellRoom::ConnectKeys()
{
    QObject::connect(w_->ButtonSi, &QPushButton::clicked, [this] { panels_.ButtonSiClick(); });
    QObject::connect(w_->ButtonNo, &QPushButton::clicked, [this] { panels_.ButtonNoClick(); });
    QObject::connect(w_->ButtonAnnulla, &QPushButton::clicked, [this] { panels_.ButtonAnnullaClick(); });
}

QWidget* ShellRoom::InsegnaVetrina() const
{
    return w_->InsegnaVetrina;
}

QPlainTextEdit* ShellRoom::MemoBox() const
{
    return w_->MemoBox;
}

QWidget* ShellRoom::Panel1() const
{
    return w_->Panel1;
}

QWidget* ShellRoom::PanelMessaggio() const
{
    return w_->PanelMessaggio;
}

QWidget* ShellRoom::PanelMessaggioVetrina() const
{
    return w_->PanelMessaggioVetrina;
}

QWidget* ShellRoom::PanelVetrina() const
{
    return w_->PanelVetrina;
}

QLabel* ShellRoom::TestoInsegnaVetrina() const
{
    return w_->TestoInsegnaVetrina;
}
