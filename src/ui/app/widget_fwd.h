#pragma once
// The widget classes the widget structs and the parts name, declared once.
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class ClickableLabel;
class PictureBox;
