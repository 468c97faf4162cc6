"""What the tests of pro7/phone share: the program run as ./vozodovev runs it,
on a home folder of the test's own, and the bytes of its replies."""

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
