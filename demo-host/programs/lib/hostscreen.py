"""The screen language of the phone client, as the host programs speak it.

The builders return the bytes of one piece of a screen; a program joins the
pieces of a screen and writes them with send. Every screen ends with a
request (or the end command), whose 0x1C tells the client the reply is over.
Text is single-byte Windows-1252.

Terminal owns the program's side of the shell's terminal: raw mode, so that
0x1C, FF and ESC reach us as bytes (0x1C would otherwise be the quit key), and
a log of every byte received, so tests can check the client's answers.
"""

import os
import termios
import tty

ESC = b"\x1b"
SO = b"\x0e"
END_OF_REPLY = b"\x1c"
FF = 0x0C
CR = 0x0D
ESC_BYTE = 0x1B
KEY_PREFIX = 0x1C

# What read_key returns besides the letter of a function key.
ENTER = "\r"
ESCAPE = "\x1b"

ENCODING = "cp1252"


def encode(text):
    return text.encode(ENCODING, "surrogateescape")


def decode(data):
    return data.decode(ENCODING, "surrogateescape")


def clear_screen():
    return ESC + b"CS"


def title(text):
    return ESC + b"FI" + encode(text) + ESC + b"FI"


def confirm_caption(text):
    """Caption of the client's confirm button, the one the <F10> marker shows."""
    return ESC + b"$KF10=" + encode(text) + b"#"


def template(heading, lines):
    """A screen template: '@' starts a field; '+', '-' and '|' draw boxes.

    The ESC after the last line only closes the template."""
    body = b"".join(encode(line) + SO for line in [heading, *lines])
    return ESC + b"FV" + body + ESC


def select_field(number):
    return ESC + b"FP" + b"%03d" % number


def field_text(number, text):
    """Puts text into a field; the client writes it at the next ESC."""
    return select_field(number) + encode(text)


def rows_mode():
    return ESC + b"Z1"


def fields_mode():
    return ESC + b"Z2"


def row_text(row, text):
    """Replaces a whole row (1 to 14) in rows mode; written at the next ESC."""
    return ESC + b"P" + b"%02d00" % (row - 1) + encode(text)


def numeric_keypad():
    return ESC + b"FN"


def input_request(default):
    """Asks for the selected field; default must not be empty (that is a key request)."""
    assert default, "an empty default turns the request into a key request"
    return ESC + b"?" + encode(default) + END_OF_REPLY


def key_request():
    return ESC + b"?" + END_OF_REPLY


def message(text):
    return ESC + b"{" + ESC + b"?" + encode(text) + END_OF_REPLY


def question(text):
    return ESC + b"}" + ESC + b"?" + encode(text) + END_OF_REPLY


def menu(heading_title, caption, lines, width):
    """A menu screen: the template's '@' is field 1, where the choice is asked,
    blank, in width characters."""
    blank = " " * width
    return (clear_screen() + title(heading_title) + confirm_caption(caption)
            + template("MENU", lines) + field_text(1, blank) + select_field(1)
            + input_request(blank))


def captured_lines(lines):
    """Lines the client keeps for a memo or a list, until a command ends the capture."""
    return ESC + b"F!" + b"".join(encode(line) + b"\n" for line in lines)


def memo(lines, carrier):
    """The lines to edit, then the request whose first character comes back as
    'S' (save), 'A' (cancel) or NUL (no)."""
    return captured_lines(lines) + ESC + b"FU" + input_request(carrier)


def host_list(kind, heading, rows):
    """A list the user chooses from: kind 'A' articles, 'C' customers, 'F'
    suppliers, 'T' table codes. The heading only prepares the list; each row is
    fields split by '|'."""
    return ESC + b"ZG" + encode(kind) + captured_lines([heading, *rows]) + ESC + b"ZR"


def hide_list():
    return ESC + b"Z9"


def empty_list(skipped=None):
    """Removes the list's items: ESC Z z, or ESC Z I and a character the client skips."""
    return ESC + b"Zz" if skipped is None else ESC + b"ZI" + encode(skipped)


def success():
    return ESC + b"ZS"


def end():
    return ESC + b"FZ" + END_OF_REPLY


def after_answer():
    """The client drops the first text it gets after a message or question has
    been answered: give it a blank aimed at no field, so nothing real is lost."""
    return fields_mode() + field_text(0, " ")


def send(data):
    """Writes to the client through our terminal, all of it."""
    while data:
        data = data[os.write(1, data):]


class SessionClosed(Exception):
    """The client went away (end of input or a hung-up terminal)."""


class Terminal:
    def __init__(self, received_logs):
        self._log_paths = received_logs
        self._logs = []
        self._pending = b""
        self._saved_mode = None

    def __enter__(self):
        for path in self._log_paths:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            self._logs.append(open(path, "ab", buffering=0))
        if os.isatty(0):
            self._saved_mode = termios.tcgetattr(0)
            # TCSANOW: whatever the client has already sent must not be flushed.
            tty.setraw(0, termios.TCSANOW)
        return self

    def __exit__(self, *exc):
        if self._saved_mode is not None:
            termios.tcsetattr(0, termios.TCSADRAIN, self._saved_mode)
        for log in self._logs:
            log.close()
        return False

    def _byte(self):
        if not self._pending:
            try:
                chunk = os.read(0, 4096)
            except OSError as error:  # EIO once the client's terminal hangs up
                raise SessionClosed() from error
            if not chunk:
                raise SessionClosed()
            for log in self._logs:
                log.write(chunk)
            self._pending = chunk
        byte, self._pending = self._pending[0], self._pending[1:]
        return byte

    def _until(self, stop, first=None):
        data = bytearray()
        byte = self._byte() if first is None else first
        while byte != stop:
            data.append(byte)
            byte = self._byte()
        return bytes(data)

    def read_key(self):
        """Answer to a key request: ENTER, ESCAPE or the key's letter."""
        return self._key(self._byte())

    def read_list_answer(self):
        """Answer to a key request while a list is shown: a key as read_key gives
        it, or the fields of the line a choice or a search sends (FF, fields split
        at TAB, FF) as a tuple."""
        byte = self._byte()
        if byte == FF:
            return tuple(decode(self._until(FF)).split("\t"))
        return self._key(byte)

    def _key(self, byte):
        if byte == CR:
            return ENTER
        if byte == ESC_BYTE:
            return ESCAPE
        if byte == KEY_PREFIX:
            return decode(bytes([self._byte()]))
        return decode(bytes([byte]))

    def read_input(self):
        """Answer to an input request: None for an escape, else (value, key).

        An empty value means the user left the default unchanged."""
        byte = self._byte()
        if byte == ESC_BYTE:
            return None
        value = self._until(FF, first=byte)
        key = self._until(FF)
        return decode(value), decode(key)

    def read_memo_lines(self):
        """The memo text that follows a saved memo: lines ended by CR, then FF."""
        lines = self._until(FF).split(b"\r")
        if lines and lines[-1] == b"":
            lines.pop()
        return [decode(line) for line in lines]


def log_dir():
    return os.path.join(os.path.expanduser("~"), "logs")


YES_KEY, NO_KEY = ";", "<"


class Dialogue:
    """What a program's dialogues share: queued screen parts, messages and
    questions (answered with the client's yes and no keys)."""

    def __init__(self, terminal):
        self.term = terminal
        self.queued = b""
        self.answered_dialog = False

    def send(self, *parts):
        prefix = after_answer() if self.answered_dialog else b""
        self.answered_dialog = False
        data, self.queued = prefix + self.queued + b"".join(parts), b""
        send(data)

    def tell(self, text, before=b""):
        self.send(before, message(text))
        self.term.read_input()
        self.answered_dialog = True

    def ask(self, text):
        """'S', 'N' or 'A'; other keys ask again."""
        while True:
            self.send(question(text))
            answer = self.term.read_input()
            self.answered_dialog = True
            if answer is None:
                return "A"
            if answer[1] == YES_KEY:
                return "S"
            if answer[1] == NO_KEY:
                return "N"

    def finish(self):
        self.send(end())
