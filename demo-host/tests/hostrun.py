"""What the tests of pro7/phone share: the program run as ./vozodovev runs it,
on a home folder of the test's own, the bytes of its replies, and the demo
company's records there."""

import os
import subprocess
import sys

HOST = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PHONE = os.path.join(HOST, "programs", "pro7", "phone.py")
ESC, FS, FF = b"\x1b", b"\x1c", b"\x0c"
SUCCESS, END = ESC + b"ZS", ESC + b"FZ" + FS


def run_phone(home, user, words, answers=b"", face="92"):
    """Runs pro7/phone with HOME set to home; the finished process."""
    env = dict(os.environ, HOME=home, PYTHONDONTWRITEBYTECODE="1")
    return subprocess.run([sys.executable, PHONE, "--company", "01", "--user", user,
                           "--face", face, "--", *words],
                          input=answers, capture_output=True, env=env, timeout=60)


def message(text):
    """A message the client shows, as the program sends it."""
    return ESC + b"{" + ESC + b"?" + text + FS


def question(text):
    """A question the client asks, as the program sends it."""
    return ESC + b"}" + ESC + b"?" + text + FS


def fields(line):
    """The fields of a semicolon record, as bytes."""
    return line.rstrip(b"\r\n").split(b";")[:-1]


def catalogue(home, name):
    """The records of a file of the demo company's web/vetrina-app/."""
    with open(os.path.join(home, "web", "vetrina-app", name), "rb") as f:
        return [fields(line) for line in f]


def plain_customer(home):
    """The code of a customer of price list 1 with no discounts and no net prices."""
    own_terms = {f[0] for name in ("sconti.txt", "netti.txt") for f in catalogue(home, name)}
    return next(f[4] for f in catalogue(home, "clienti.txt")
                if f[7] in (b"1", b"") and f[4] not in own_terms).decode()
